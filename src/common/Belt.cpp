#include "common/Belt.h"

#include "common/Motions.h"
#include "platform/scene/Sprite.h"

namespace flockbash {

void addBelt(Node& parent, const Belt& belt) {
    for (int wheel = 0; wheel < 11; ++wheel) {
        parent
            .add(Sprite::fromFrame("img_factory_wheel.png"),
                 {.at = {25 + 58 * wheel, belt.y}, .z = belt.wheelZ})
            ->runAction(atSpeed(belt.speed, spinForever(4)));
    }

    // Two lengths leapfrog each other. Each is a point wider than the screen, so that no gap shows.
    const auto addLength = [&](float x, ActionPtr lap) {
        Node* length = parent.add(Sprite::fromFrame("img_factory_bar.png"),
                                  {.at = {x, belt.y}, .anchor = anchor::bottomLeft, .z = belt.beltZ});
        length->setScaleX(615.0f / 460);
        length->runAction(atSpeed(belt.speed, forever(std::move(lap))));
    };
    const auto cross = [&] { return moveBy(belt.crossingSeconds, {614, 0}); };
    addLength(0, sequence(cross(), moveBy(0, {-1228, 0}), cross()));
    addLength(-614, sequence(cross(), cross(), moveBy(0, {-1228, 0})));
}

} // namespace flockbash
