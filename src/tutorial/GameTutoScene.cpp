#include "core/Screens.h"

namespace flockbash {

Ref<Scene> screens::tutorial() {
    auto scene = std::make_shared<Scene>();
    scene->setName("GameTutoScene");
    return scene;
}

} // namespace flockbash
