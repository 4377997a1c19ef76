#pragma once

#include "platform/scene/Sprite.h"
#include "platform/text/Label.h"

namespace flockbash {

/// A coin with "x500", or whatever the amount, hanging from `labelY` on it.
Ref<Sprite> makeCoin(int amount, float labelY = 20);
/// A reward's coin landing: three hops, each smaller.
ActionPtr coinBounce();

/// Pays the player, stores the gold and bounces a coin whose foot is at `at`.
void showReward(Node& parent, Vec2 at, int amount);

/// Centres a small coin "img" and the price "cost" across a button's image, at height `y`.
void addPriceRow(Node& image, int price, int fontSize, float y);

/// The dark plate that shows the player's gold. It is meant to be shown at scale 1.5.
class GoldBox : public NineSlice {
public:
    GoldBox();
    /// Shows the gold that the player has now.
    void refresh();

private:
    Label* goldLabel;
};

} // namespace flockbash
