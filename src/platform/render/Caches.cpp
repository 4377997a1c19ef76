#include "platform/render/Caches.h"

#include "platform/render/Texture.h"
#include "platform/storage/Assets.h"
#include "platform/storage/PropertyList.h"

namespace flockbash {

Ref<const SpriteFrame> TextureCache::get(std::string_view file) { return get(file, setHolding({file})); }

Ref<const SpriteFrame> TextureCache::get(std::string_view file, PictureSet set) {
    auto& pictures = pictures_[static_cast<std::size_t>(set)];
    if (const auto found = pictures.find(file); found != pictures.end())
        return found->second;
    const std::string name(file);
    const Ref<Texture> texture = Texture::load(name, set);
    return pictures[name] = std::make_shared<SpriteFrame>(
               SpriteFrame{name, texture, {{}, {texture->width(), texture->height()}}});
}

bool TextureCache::contains(std::string_view file) const {
    return std::ranges::any_of(pictures_, [&](const auto& pictures) { return pictures.contains(file); });
}

void TextureCache::remove(const std::string& file) {
    for (auto& pictures : pictures_)
        pictures.erase(file);
}

void TextureCache::clear() {
    for (auto& pictures : pictures_)
        pictures.clear();
}

void FrameCache::addSheet(const std::string& sheet) {
    if (sheets_.contains(sheet))
        return;
    // A sheet's list and picture come from one set.
    const PictureSet set = setHolding({sheet + ".plist", sheet + ".png"});
    const std::optional<PropertyList> list = PropertyList::load(sheet + ".plist", set);
    if (!list) {
        brokenSheets_.insert(sheet);
        return;
    }
    const auto& frames = (*list)["frames"].entries;
    if (frames.empty()) {
        reportMissing(placeInSet(sheet + ".plist", set), "it lists no frames");
        brokenSheets_.insert(sheet);
        return;
    }
    const Ref<Texture> texture = textureCache().get(sheet + ".png", set)->texture;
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
