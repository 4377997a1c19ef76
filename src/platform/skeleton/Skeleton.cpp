/*
 * Plays keyed animations on a rig of bones and draws the parts hung on them. update() only moves
 * the clock, runs the callbacks and starts the queued animation; pose() turns the clock into bone
 * transforms and part opacities, and localBox() and draw() call it before they read those buffers.
 * The rig is shared and read-only, while clock, queue and buffers belong to one figure. Playbacks
 * point into the rig, which data_ keeps alive.
 */
#include "platform/skeleton/Skeleton.h"

#include "platform/render/Canvas.h"
#include "platform/storage/Assets.h"

#include <utility>

namespace flockbash {

Ref<Skeleton> Skeleton::create(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    return std::make_shared<Skeleton>(skeletonCache().get(skeletonFile, atlasFile), scale);
}

Skeleton::Skeleton(Ref<const SkeletonData> data, float scale)
    : data_(std::move(data)), figureScale_(scale), bonePoses_(data_->bones.size()),
      boneTransforms_(data_->bones.size()), partOpacities_(data_->parts.size()) {
    scheduleUpdate();
}

void Skeleton::setAnimation(std::string_view name, bool loop) {
    queued_.reset();
    play(find(name, loop));
}

// Only one animation waits: a second call replaces the first. With nothing running, it starts at
// once.
void Skeleton::queueAnimation(std::string_view name, bool loop) {
    if (isPlaying_)
        queued_ = find(name, loop);
    else
        setAnimation(name, loop);
}

Skeleton::Playback Skeleton::find(std::string_view name, bool loop) const {
    if (const auto found = data_->animations.find(name); found != data_->animations.end())
        return {&found->second, loop};
    // A skeleton that failed to load has been reported already.
    if (!data_->bones.empty())
        reportMissing(std::string(name), data_->file + " has no such animation");
    static const SkeletonData::Animation standIn;
    return {&standIn, loop};
}

void Skeleton::play(Playback playback) {
    // The flag drops before the callback, so that a setAnimation() made inside onEnd does not call
    // onEnd again.
    if (std::exchange(isPlaying_, false) && onEnd)
        onEnd();
    current_ = playback;
    isPlaying_ = true;
    time_ = 0;
}

void Skeleton::update(float seconds) {
    if (!isPlaying_)
        return;
    const float duration = current_.animation->duration;
    time_ += seconds * timeScale_;
    if (time_ < duration)
        return;

    // A loop keeps its overshoot: at 4.5 of a 2 second animation the clock goes to 0.5. Without a
    // loop it stays at the end and the last pose holds. A duration of 0 would make fmod give NaN.
    time_ = current_.loops && duration > 0 ? std::fmod(time_, duration) : duration;
    if (onComplete)
        onComplete();
    // Looked at after onComplete, so an animation queued in that callback starts in this same
    // update.
    if (queued_) {
        play(*std::exchange(queued_, std::nullopt));
    } else if (!current_.loops) {
        isPlaying_ = false;
        if (onEnd)
            onEnd();
    }
}

void Skeleton::pose() const {
    std::ranges::transform(data_->bones, bonePoses_.begin(), &SkeletonData::Bone::setup);
    std::ranges::transform(data_->parts, partOpacities_.begin(), &SkeletonData::Part::opacity);
    if (current_.animation) {
        // Tracks work on the setup pose: positions and rotations add, scales multiply, opacity
        // replaces. A setup x of 10 with a track at 5 gives 15; a scale of 2 at 0.5 gives 1.
        for (const SkeletonData::Track& track : current_.animation->tracks) {
            const float value = track.valueAt(time_);
            using enum SkeletonData::Property;
            switch (track.property) {
            case X: bonePoses_[track.target].position.x += value; break;
            case Y: bonePoses_[track.target].position.y += value; break;
            case Rotation: bonePoses_[track.target].rotation += value; break;
            case ScaleX: bonePoses_[track.target].scale.x *= value; break;
            case ScaleY: bonePoses_[track.target].scale.y *= value; break;
            case Opacity: partOpacities_[track.target] = std::clamp(value, 0.0f, 1.0f); break;
            }
        }
    }
    const Transform figure = Transform::from({}, 0, {figureScale_, figureScale_});
    // One pass is enough, since the loader gives a parent a lower index than its children.
    for (std::size_t i = 0; i < bonePoses_.size(); ++i) {
        const auto& [position, rotation, scale] = bonePoses_[i];
        const std::optional<std::size_t> parent = data_->bones[i].parent;
        boneTransforms_[i] =
            (parent ? boneTransforms_[*parent] : figure) * Transform::from(position, rotation, scale);
    }
}

Rect Skeleton::localBox() const {
    pose();
    std::optional<Rect> box;
    for (std::size_t i = 0; i < partOpacities_.size(); ++i) {
        if (partOpacities_[i] == 0)
            continue;
        const Rect covered = boneTransforms_[data_->parts[i].bone].bounds(data_->parts[i].box);
        // The first visible part starts the box, so that the origin is not taken in when the
        // figure lies away from it.
        box = box.value_or(covered).joined(covered);
    }
    return box.value_or(Rect{});
}

NodeContent Skeleton::content() const {
    NodeContent content{.image = data_->file};
    if (current_.animation)
        content.animation = current_.animation->name;
    return content;
}

void Skeleton::draw(Canvas& canvas, const Transform& toScreen, Color color) const {
    if (color.a == 0)
        return;
    pose();
    for (std::size_t i = 0; i < partOpacities_.size(); ++i) {
        const SkeletonData::Part& part = data_->parts[i];
        const Color faded =
            color.withAlpha(static_cast<int>(static_cast<float>(color.a) * partOpacities_[i]));
        canvas.drawBox({data_->texture.get(), faded}, toScreen * boneTransforms_[part.bone], part.box,
                       part.region);
    }
}

} // namespace flockbash
