#include "core/Screens.h"
#include "core/Util.h"
#include "platform/Format.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Settings.h"

namespace flockbash {

class LogoScene : public Layer {
public:
    void init() {
        for (int index = 0; index < heroCount; ++index) {
            const bool isOwned =
                index < starterHeroCount || settings().getBool(formatted("haveSheep%d", index));
            util().sheepList.push_back({.kind = kindAt(index), .locked = !isOwned});
        }
        add(ColorLayer::create(color::white));
        add(Sprite::fromFile("plenko_logo.jpg"), {.at = screenCentre});
    }
};

Ref<Scene> screens::logo() { return Scene::around<LogoScene>("LogoScene"); }

} // namespace flockbash
