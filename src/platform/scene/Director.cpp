/*
 * Runs the current scene and any fade into it. During a fade scene_ already holds the incoming
 * scene and fade_ the outgoing one; shownScene() switches between them at half the progress, and
 * input follows. A dropped scene goes through retire(), which ends it but keeps its memory until
 * step() clears removed_.
 */
#include "platform/scene/Director.h"

#include "platform/actions/Scheduler.h"
#include "platform/host/Host.h"
#include "platform/render/Canvas.h"
#include "platform/render/PictureDecoder.h"

#include <utility>

namespace flockbash {

Director::~Director() {
    finishFade();
    retire(std::move(scene_));
}

void Director::runScene(Ref<Scene> scene) {
    finishFade();
    input_.setScene(scene.get());
    // The new scene is in place before the old one's end() runs.
    retire(std::exchange(scene_, std::move(scene)));
    scene_->enter();
}

void Director::replaceScene(Ref<Scene> scene, float seconds, Color color) {
    finishFade();
    input_.setScene(nullptr);
    fade_ = Fade{std::exchange(scene_, std::move(scene)), color, seconds};
    scene_->enter();
}

Scene* Director::shownScene() const {
    return fade_ && fade_->progress < 0.5f ? fade_->outgoing.get() : scene_.get();
}

void Director::end() {
    hasEnded_ = true;
    input_.setScene(nullptr);
    host().quit();
}

void Director::step() {
    // So that a picture whose pixels nothing waits for is reported all the same.
    pictureDecoder().reportFinished();
    if (!isAnimating())
        return;
    // The fade keeps its own time, so that neither a pause nor the time scale can hold it up.
    if (fade_) {
        const bool wasHidden = shownScene() != scene();
        fade_->progress += frameSeconds / fade_->seconds;
        // True only in the step that crosses 0.5, so input is handed over once.
        if (wasHidden && shownScene() == scene())
            input_.setScene(scene());
        // Summed float steps may stop just short of 1.
        if (fade_->progress > 0.999f)
            finishFade();
    }
    scheduler().step(frameSeconds);
    removed_.clear();
}

void Director::draw(Canvas& canvas) const {
    canvas.begin();
    if (const Scene* shown = shownScene())
        shown->visit(canvas, {});
    if (fade_) {
        // Rises from 0 to 1 at half-way and falls back: progress 0.25 gives 0.5, an alpha of 127.
        const float cover = 1 - std::abs(2 * fade_->progress - 1);
        canvas.drawBox({.color = fade_->color.withAlpha(static_cast<int>(255 * cover))}, {},
                       {{}, screenSize});
    }
    canvas.finish();
}

void Director::retire(Ref<Scene> scene) {
    if (!scene)
        return;
    scene->end();
    releaseLater(std::move(scene));
}

void Director::finishFade() {
    if (fade_)
        retire(std::move(fade_->outgoing));
    fade_.reset();
}

} // namespace flockbash
