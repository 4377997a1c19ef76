/*
 * Gives either half a window of its own, whose container is filled in the same coordinates at both
 * ends.
 */
#include "common/Half.h"

#include "platform/scene/ScrollView.h"

namespace flockbash {

Node* addHalfWindow(Node& scene, Half half) {
    ScrollView* window = scene.add(ScrollView::window(halfSize));
    if (half == Half::Top) {
        window->setY(screenSize.height - halfSize.height);
        window->setRotation(180);
        // Turned contents run down and to the left, so they are shifted back by a whole half.
        window->setContentOffset({-halfSize.width, -halfSize.height});
    }
    return window->container();
}

} // namespace flockbash
