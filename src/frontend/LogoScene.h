#pragma once

#include "platform/scene/Layer.h"

namespace flockbash {

/// The first screen of every launch: the maker's logo, then the title. It also fills the hero roster.
class LogoScene : public Layer {
public:
    static Ref<Scene> createScene() { return Scene::around<LogoScene>("LogoScene"); }
    void init();

private:
    enum class Step { Title, Leave };

    void nextScene(Step step);
    void showTitle();
    void addTapPrompt();
    void leave();

    /// Built behind the logo, so that the tap has only the fade left to do. Null while the story is unseen.
    Ref<Scene> waitingMainScene;
    Node* prompt = nullptr;
    Node* touchLayer = nullptr;
};

} // namespace flockbash
