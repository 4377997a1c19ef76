#pragma once

#include "platform/scene/Menu.h"

namespace flockbash {

class ToastBox;

class ToastBoxDelegate {
public:
    virtual ~ToastBoxDelegate() = default;
    /// `index` is 0 for the first button and 1 for the second. Boxes are told apart by name.
    virtual void clickedButtonAtIndex(ToastBox& box, int index) = 0;
};

/// The modal message box. It tells its delegate which button was pressed, and removes itself.
class ToastBox : public Layer {
public:
    /// Puts a box called `name` above everything on `screen`, which hears the answer.
    template <std::derived_from<ToastBoxDelegate> Screen>
    static ToastBox* showOn(Screen& screen, std::string_view name, std::string_view message,
                            std::string_view firstButton, std::string_view secondButton = {}) {
        auto box = std::make_shared<ToastBox>(message, firstButton, secondButton);
        box->setDelegate(&screen);
        return screen.add(box, {.z = 100, .name = name});
    }

    /// With two buttons the first stands on the right.
    ToastBox(std::string_view message, std::string_view firstButton, std::string_view secondButton);

    void setDelegate(ToastBoxDelegate* listener) { delegate = listener; }

    /// The clear layer behind the box, and the box itself, for a screen that dresses them up.
    Node& backdrop() const { return *childByName("layer"); }
    Node& box() const { return *childByName("box"); }

private:
    void menuButtonCallback(MenuItem& sender);

    ToastBoxDelegate* delegate = nullptr;
};

} // namespace flockbash
