#pragma once

#include "platform/scene/Menu.h"

namespace flockbash {

/// The opening story: three screens of pictures that build up step by step, with a tap between them.
class OpeningScene : public Layer {
public:
    static Ref<Scene> createScene() { return Scene::around<OpeningScene>("OpeningScene"); }
    void init();

private:
    /// Shows a step, 1 to 13, and arranges for the next.
    void nextScene(int step);
    void showFirstScreen(int step);
    void showSecondScreen(int step);
    void showLastScreen(int step);
    void showFinale(int step);

    /// Adds "img_op" + `picture`, tagged with its step.
    Node* addPage(int step, int picture, Placement placement);
    Node* fadeInPage(int step, int picture, Vec2 at);
    /// Stops a shivering page and puts it back in its place.
    void calmPage(int step, Vec2 home);
    void removePages(int firstStep, int lastStep);
    /// `pause` is 0 after the first screen and 1 after the second. The tap area bears it as its tag.
    void waitForTap(int pause);

    void menuNextCallback(MenuItem& sender);
    void menuSkipCallback(MenuItem& sender);
    void endScene();

    Menu* skipMenu = nullptr;
    Weak<Layer> touchPage;
};

} // namespace flockbash
