/*
 * Builds buttons from two images, normal and pressed, either as plain sprites or as nine-slices
 * with a label on each. Both constructors go through setGrowingImages, which enlarges the pressed
 * image, and the text setters change both labels so that they stay alike.
 */
#include "core/MyMenuItem.h"

#include "platform/render/Caches.h"
#include "platform/storage/Assets.h"

namespace flockbash {

namespace {

Ref<Label> fittedLabel(std::string_view text, const TextStyle& style, Size button) {
    auto label = Label::create(text, style);
    // Keeps 10 units free at each side: a button 200 wide leaves 180 for its text.
    const float room = button.width - 20;
    label->shrinkToFit(room);
    // Text still too wide after shrinking is given the room as its width; text that fits is passed
    // 0.
    label->setDimensions({label->width() > room ? room : 0, button.height});
    return label;
}

} // namespace

Ref<MyMenuItem> MyMenuItem::create(std::string_view frameName, MenuCallback callback) {
    return std::make_shared<MyMenuItem>(frameName, std::move(callback));
}

Ref<MyMenuItem> MyMenuItem::create(std::string_view frameName, Size size, MenuCallback callback,
                                   std::string_view text, const TextStyle& style) {
    return std::make_shared<MyMenuItem>(frameName, size, std::move(callback), text, style);
}

MyMenuItem::MyMenuItem(std::string_view frameName, MenuCallback callback) : MenuItem(std::move(callback)) {
    // A picture file of that name stands in for a frame; with neither, the frame is what is missing. A
    // file that cannot be looked at, such as a link to itself, is none.
    std::error_code error;
    // The cache is asked first, so the disk is looked at only for names that are not frames yet.
    if (!frameCache().contains(frameName) &&
        std::filesystem::is_regular_file(assetPath(std::string(frameName)), error))
        frameCache().add(textureCache().get(frameName));
    setGrowingImages(Sprite::fromFrame(frameName), Sprite::fromFrame(frameName));
}

MyMenuItem::MyMenuItem(std::string_view frameName, Size size, MenuCallback callback, std::string_view text,
                       const TextStyle& style)
    : MenuItem(std::move(callback)) {
    initMenuItem(frameName, size, text, style);
}

void MyMenuItem::initMenuItem(std::string_view frameName, Size size, std::string_view text,
                              const TextStyle& style) {
    setGrowingImages(NineSlice::create(frameName, size), NineSlice::create(frameName, size));
    if (text.empty())
        return;
    for (Sprite* image : images())
        image->add(fittedLabel(text, style, size), {.at = size.middle(), .name = "text"});
}

void MyMenuItem::setGrowingImages(Ref<Sprite> normal, Ref<Sprite> selected) {
    // Must come before the moves below, which empty `selected`. Only the image is scaled, so
    // keepSizeWhenPressed can undo it.
    selected->setScale(1.05f);
    setImages(std::move(normal), std::move(selected));
}

void MyMenuItem::setText(std::string_view text) {
    // Needs a button created with text, since only those have children called "text".
    for (Sprite* image : images())
        image->childByName<Label>("text")->setText(text);
}

void MyMenuItem::setTextOpacity(int opacity) {
    for (Sprite* image : images())
        image->childByName("text")->setOpacity(opacity);
}

} // namespace flockbash
