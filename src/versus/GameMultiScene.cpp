#include "core/Screens.h"

namespace flockbash {

Ref<Scene> screens::versus() {
    auto scene = std::make_shared<Scene>();
    scene->setName("GameMultiScene");
    return scene;
}

} // namespace flockbash
