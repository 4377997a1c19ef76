#pragma once

#include "platform/input/InputDispatcher.h"
#include "platform/scene/Layer.h"

namespace flockbash {

/// The time that one step of the game covers, on any display.
constexpr float frameSeconds = 1.0f / 60;

/// Runs one scene at a time, and fades from one to the next.
class Director {
public:
    ~Director();

    /// Shows `scene` at once.
    void runScene(Ref<Scene> scene);
    /// Fades out to `color` and in to `scene`. Both scenes run meanwhile; input stops for the old one
    /// at once and starts for the new one when it shows. A fade still under way is cut short.
    void replaceScene(Ref<Scene> scene, float seconds, Color color);

    /// During a fade, the incoming one.
    Scene* scene() const { return scene_.get(); }
    /// During the first half of a fade, the outgoing one.
    Scene* shownScene() const;
    bool isFading() const { return fade_.has_value(); }

    void stopAnimation() { isAnimating_ = false; }
    void startAnimation() { isAnimating_ = true; }
    /// Stops for good and asks the host to quit.
    void end();
    bool isAnimating() const { return isAnimating_ && !hasEnded_; }

    /// One frame of the game, unless the animation is stopped.
    void step();
    void draw(Canvas& canvas) const;

    InputDispatcher& input() { return input_; }

    /// Keeps a removed node's memory until the frame's end.
    void releaseLater(Ref<Node> node) { removed_.push_back(std::move(node)); }

private:
    struct Fade {
        Ref<Scene> outgoing;
        Color color;
        float seconds;
        float progress = 0;
    };

    void retire(Ref<Scene> scene);
    void finishFade();

    Ref<Scene> scene_;
    std::optional<Fade> fade_;
    InputDispatcher input_;
    std::vector<Ref<Node>> removed_;
    bool isAnimating_ = true;
    bool hasEnded_ = false;
};

Director& director();

} // namespace flockbash
