#include "core/Screens.h"

namespace flockbash {

Ref<Scene> screens::stream() {
    auto scene = std::make_shared<Scene>();
    scene->setName("GameStreamScene");
    return scene;
}

} // namespace flockbash
