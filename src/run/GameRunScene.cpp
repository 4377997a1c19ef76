#include "core/Screens.h"

namespace flockbash {

Ref<Scene> screens::run() {
    auto scene = std::make_shared<Scene>();
    scene->setName("GameRunScene");
    return scene;
}

} // namespace flockbash
