#pragma once

#include "platform/scene/Menu.h"
#include "platform/text/Label.h"

namespace flockbash {

/// The game's button: its image grows by 5 % while pressed. It plays no sound.
class MyMenuItem : public MenuItem {
public:
    /// From a frame or, failing that, a picture file.
    static Ref<MyMenuItem> create(std::string_view frameName, MenuCallback callback);
    /// A nine-slice with `text`, if any, fitted to it as a label "text" on both images.
    static Ref<MyMenuItem> create(std::string_view frameName, Size size, MenuCallback callback,
                                  std::string_view text = {}, const TextStyle& style = {});

    MyMenuItem(std::string_view frameName, MenuCallback callback);
    MyMenuItem(std::string_view frameName, Size size, MenuCallback callback, std::string_view text,
               const TextStyle& style);

    /// The normal image and the pressed one, for decorating both alike.
    std::array<Sprite*, 2> images() const { return {normalImage(), selectedImage()}; }
    /// For a button that should not grow while pressed.
    void keepSizeWhenPressed() { selectedImage()->setScale(1); }

    /// These change the label on both images.
    void setText(std::string_view text);
    void setTextOpacity(int opacity);

private:
    void initMenuItem(std::string_view frameName, Size size, std::string_view text, const TextStyle& style);
    void setGrowingImages(Ref<Sprite> normal, Ref<Sprite> selected);
};

} // namespace flockbash
