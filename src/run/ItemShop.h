#pragma once

#include "common/Gold.h"
#include "core/MyMenuItem.h"
#include "core/TextTable.h"
#include "core/Util.h"

namespace flockbash {

/// The corner of the run screen where items are bought for the next run, and its ITEMS popup.
class ItemShop {
public:
    /// Adds the keeper, the shop's button and the items' icons to `scene`.
    explicit ItemShop(Node& scene);

    /// Shows the keeper and the button, and the icons of the items owned.
    void openForBusiness();
    /// Hides the keeper and the button. The icons stay for the run.
    void shut();

private:
    void menuItemCallback();
    void menuClosePopupCallback(Node& popup);
    void addCard(Node& panel, Menu& menu, int item);
    void menuPayCallback(MenuItem& sender, Node& picture);

    Node& scene_;
    TextTable textDictionary;
    Node* itemSam;
    Menu* itemMenu;
    std::array<Node*, Util::itemCount> itemIcons{};
    /// The gold left to spend: in the popup, while that is open.
    Weak<GoldBox> itemGoldLabel;
};

/// Hands over the items that the player owns, who from then on owns none.
std::array<bool, Util::itemCount> consumeItems();

/// An item's picture hops up at a point, as it takes effect.
void showPotion(Node& parent, Vec2 at, int item);

} // namespace flockbash
