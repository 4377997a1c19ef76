#pragma once

#include "platform/scene/Node.h"

namespace flockbash {

/// A screen-sized node. It is placed by its lower left corner, and turns and scales about its anchor,
/// which starts at its centre.
class Layer : public Node {
public:
    static Ref<Layer> create() { return std::make_shared<Layer>(); }
    Layer();
};

/// A layer filled with its tint. The colour's alpha becomes its opacity.
class ColorLayer : public Layer {
public:
    static Ref<ColorLayer> create(Color color, Size size = screenSize);

protected:
    void draw(Canvas& canvas, const Transform& toScreen, Color color) const override;
};

/// A node that cuts its children to its own box.
class ClippingNode : public Node {
public:
    static Ref<ClippingNode> create(Size size);

protected:
    std::optional<Rect> clipBox(const Transform& toScreen) const override;
};

/// The root of one screen's graph.
class Scene : public Node {
public:
    /// A scene called `name` around a new `ScreenLayer`, whose init() has run.
    template <class ScreenLayer>
    static Ref<Scene> around(std::string_view name) {
        auto scene = std::make_shared<Scene>();
        scene->setName(name);
        scene->add(std::make_shared<ScreenLayer>())->init();
        return scene;
    }

    Scene() { setSize(screenSize); }
};

} // namespace flockbash
