#pragma once

#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonData.h"

namespace flockbash {

/// An animated figure, with its root bone at the node's position. It plays one animation at a time,
/// and every animation starts from the setup pose.
class Skeleton : public Node {
public:
    /// `scale` sizes the figure and leaves the node's own scale free.
    static Ref<Skeleton> create(const std::string& skeletonFile, const std::string& atlasFile,
                                float scale = 1);
    Skeleton(Ref<const SkeletonData> data, float scale);

    void setAnimation(std::string_view name, bool loop);
    /// Follows the running animation when that next reaches its end.
    void queueAnimation(std::string_view name, bool loop);
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    /// Called when an animation stops: inside the call that replaces it, or when it has run out.
    std::function<void()> onEnd;
    /// Called each time the running animation reaches its end, looping or not.
    std::function<void()> onComplete;

    /// The box around the figure as it is posed now.
    Rect localBox() const override;
    void update(float seconds) override;
    NodeContent content() const override;

protected:
    void draw(Canvas& canvas, const Transform& toScreen, Color color) const override;

private:
    struct Playback {
        const SkeletonData::Animation* animation;
        bool loops;
    };

    Playback find(std::string_view name, bool loop) const;
    void play(Playback playback);
    void pose() const;

    Ref<const SkeletonData> data_;
    float figureScale_;
    Playback current_{};
    std::optional<Playback> queued_;
    bool isPlaying_ = false;
    float time_ = 0;
    float timeScale_ = 1;

    // Worked out by pose(), only when somebody looks.
    mutable std::vector<SkeletonData::BonePose> bonePoses_;
    mutable std::vector<Transform> boneTransforms_;
    mutable std::vector<float> partOpacities_;
};

} // namespace flockbash
