#pragma once

#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"

#include <concepts>

namespace flockbash {

class MenuItem;

/// What a button does: any function of the pressed button, or of nothing.
class MenuCallback {
public:
    MenuCallback() = default;
    MenuCallback(std::invocable<MenuItem&> auto function) : function_(std::move(function)) {}
    MenuCallback(std::invocable auto function) : function_([function](MenuItem&) { function(); }) {}

    void operator()(MenuItem& sender) const {
        if (function_)
            function_(sender);
    }

private:
    std::function<void(MenuItem&)> function_;
};

/// A button in a Menu, anchored at its centre. Without images it is an invisible area that takes touches.
class MenuItem : public Node {
public:
    static Ref<MenuItem> create(Size size, MenuCallback callback = {});
    explicit MenuItem(MenuCallback callback);

    /// The item takes the normal image's size. The selected one shows while it is pressed.
    void setImages(Ref<Sprite> normal, Ref<Sprite> selected);
    Sprite* normalImage() const { return normal_; }
    Sprite* selectedImage() const { return selected_; }

    bool isEnabled() const { return isEnabled_; }
    void setEnabled(bool enabled) { isEnabled_ = enabled; }
    void setPressed(bool pressed);
    void activate() { callback_(*this); }

    NodeContent content() const override { return {.enabled = isEnabled_}; }

protected:
    bool passesColorTo(const Node& child) const override { return &child == normal_ || &child == selected_; }

private:
    MenuCallback callback_;
    Sprite* normal_ = nullptr;
    Sprite* selected_ = nullptr;
    bool isEnabled_ = true;
};

/// A layer of MenuItems. It tracks one finger, and swallows it when it lands on a shown, enabled item.
/// The press counts if at its end the item is still usable and no other menu has come over it.
class Menu : public Layer {
public:
    static Ref<Menu> create() { return std::make_shared<Menu>(); }
    Menu();

    void setEnabled(bool enabled) { isEnabled_ = enabled; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    bool covers(Vec2 point) const override;

protected:
    bool passesColorTo(const Node& /*child*/) const override { return true; }
    MenuItem* pressedItem() const { return pressed_.get(); }

private:
    MenuItem* usableItemAt(Vec2 point) const;
    void press(MenuItem* item);

    Weak<MenuItem> pressed_;
    bool isEnabled_ = true;
    bool isTracking_ = false;
};

} // namespace flockbash
