#pragma once

#include "platform/scene/Layer.h"

/// How screens open each other without including each other. Each is defined beside its scene.
namespace flockbash::screens {

Ref<Scene> logo();
Ref<Scene> mainMenu();
Ref<Scene> versus();
Ref<Scene> stream();
Ref<Scene> run();
Ref<Scene> tutorial();

/// Every change of screen is a two-second fade through a colour.
void changeTo(Ref<Scene> scene, Color through = color::black);

} // namespace flockbash::screens
