/*
 * Gives layers their screen size and corner placement, fills a colour layer's box, and hands a
 * clipping node's bounds to the clip step in Node::visit.
 */
#include "platform/scene/Layer.h"

#include "platform/render/Canvas.h"

namespace flockbash {

Layer::Layer() {
    setSize(screenSize);
    setAnchor(anchor::centre);
    placeByCorner();
}

Ref<ColorLayer> ColorLayer::create(Color color, Size size) {
    auto layer = std::make_shared<ColorLayer>();
    layer->setSize(size);
    layer->setTint(color);
    // setTint keeps the opacity the node already has, so the colour's alpha has to be set
    // separately.
    layer->setOpacity(color.a);
    return layer;
}

void ColorLayer::draw(Canvas& canvas, const Transform& toScreen, Color color) const {
    canvas.drawBox({.color = color}, toScreen, localBox());
}

Ref<ClippingNode> ClippingNode::create(Size size) {
    auto node = std::make_shared<ClippingNode>();
    node->setSize(size);
    return node;
}

std::optional<Rect> ClippingNode::clipBox(const Transform& toScreen) const {
    return toScreen.bounds(localBox());
}

} // namespace flockbash
