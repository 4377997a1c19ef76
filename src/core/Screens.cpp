/*
 * Hands the next screen to the director with a timed fade.
 */
#include "core/Screens.h"

#include "platform/scene/Director.h"

namespace flockbash {

void screens::changeTo(Ref<Scene> scene, Color through) {
    director().replaceScene(std::move(scene), 2, through);
}

} // namespace flockbash
