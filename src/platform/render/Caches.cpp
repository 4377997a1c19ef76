#include "platform/render/Caches.h"

#include "platform/render/Texture.h"
#include "platform/storage/Assets.h"
#include "platform/storage/PropertyList.h"

namespace flockbash {

Ref<const SpriteFrame> TextureCache::get(std::string_view file) {
    if (const auto found = pictures_.find(file); found != pictures_.end())
        return found->second;
    const std::string name(file);
    const Ref<Texture> texture = Texture::load(name);
    return pictures_[name] = std::make_shared<SpriteFrame>(
               SpriteFrame{name, texture, {{}, {texture->width(), texture->height()}}});
}

void FrameCache::addSheet(const std::string& sheet) {
    if (sheets_.contains(sheet))
        return;
    const std::optional<PropertyList> list = PropertyList::load(sheet + ".plist");
    if (!list) {
        brokenSheets_.insert(sheet);
        return;
    }
    const auto& frames = (*list)["frames"].entries;
    if (frames.empty()) {
        reportMissing(sheet + ".plist", "it lists no frames");
        brokenSheets_.insert(sheet);
        return;
    }
    const Ref<Texture> texture = textureCache().get(sheet + ".png")->texture;
    for (const auto& [name, place] : frames) {
        const Rect region{{place["x"].number(), place["y"].number()},
                          {place["width"].number(), place["height"].number()}};
        add(std::make_shared<SpriteFrame>(SpriteFrame{name, texture, region}));
        sheets_[sheet].push_back(name);
    }
}

void FrameCache::removeSheet(const std::string& sheet) {
    for (const std::string& name : sheets_[sheet])
        frames_.erase(name);
    sheets_.erase(sheet);
    brokenSheets_.erase(sheet);
}

void FrameCache::add(Ref<const SpriteFrame> frame) {
    const std::string name = frame->name;
    frames_[name] = std::move(frame);
}

Ref<const SpriteFrame> FrameCache::get(std::string_view name) const {
    if (const auto found = frames_.find(name); found != frames_.end())
        return found->second;
    // A broken sheet has been reported, and the frame may well be one of its own.
    if (brokenSheets_.empty())
        reportMissing(std::string(name), "no loaded sheet has this frame");
    return std::make_shared<SpriteFrame>(SpriteFrame{std::string(name), std::make_shared<Texture>(0, 0), {}});
}

void AnimationCache::add(const std::string& name, FrameAnimation animation) {
    animations_[name] = std::make_shared<FrameAnimation>(std::move(animation));
}

Ref<const FrameAnimation> AnimationCache::get(std::string_view name) const {
    if (const auto found = animations_.find(name); found != animations_.end())
        return found->second;
    reportMissing(std::string(name), "there is no such frame animation");
    return std::make_shared<FrameAnimation>();
}

} // namespace flockbash
