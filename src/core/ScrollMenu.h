#pragma once

#include "platform/scene/Menu.h"

#include <array>

namespace flockbash {

/// Whoever fills in a ScrollMenu's detail bubble.
class SheepInfoSource {
public:
    virtual ~SheepInfoSource() = default;
    virtual void showSheepInfo(Node& bubble, MenuItem& item) = 0;
};

/// A menu in a ScrollView's container: a tap presses an item, and a drag only scrolls.
class ScrollMenu : public Menu {
public:
    static Ref<ScrollMenu> create() { return std::make_shared<ScrollMenu>(); }
    ScrollMenu() { listenForTouches(TouchMode::Share); }

    /// A touch on an item has `source` show the bubble; a drag or a lift hides the bubble's parent again.
    void setMenuDetailSprite(Node& bubble, SheepInfoSource& source);

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

private:
    bool checkIfTouchIsInsideScrollView(const Touch& touch) const;
    bool isDrag(const Touch& touch) const;
    void hideBubble();

    Weak<Node> menuDetailSprite;
    SheepInfoSource* infoSource = nullptr;
    /// By finger; any further finger is declined.
    std::array<Vec2, 8> touchStart{};
};

} // namespace flockbash
