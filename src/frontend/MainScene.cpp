#include "core/Screens.h"

namespace flockbash {

Ref<Scene> screens::mainMenu() {
    auto scene = std::make_shared<Scene>();
    scene->setName("MainScene");
    return scene;
}

} // namespace flockbash
