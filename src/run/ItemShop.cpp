/*
 * Sells items for the next run and hands them over to it. Ownership is kept twice, as flags in
 * memory and in the settings, and both change together. A purchase starts at a card in the popup,
 * and paying for it takes the gold, stamps the card as sold and shows the item's icon on the run
 * screen. Handing over clears the flags and returns what they were.
 */
#include "run/ItemShop.h"

#include "common/Effects.h"
#include "common/Motions.h"
#include "common/Panels.h"
#include "core/Fonts.h"
#include "platform/Format.h"
#include "platform/storage/Settings.h"
#include "run/Rules.h"
#include "run/RunRoad.h"

namespace flockbash {

namespace {

Ref<Sprite> makeItemPicture(int item) { return Sprite::fromFrame(formatted("img_item%d.png", item)); }

/// The caller flushes.
void setOwned(int item, bool isOwned) {
    util().haveItem[item] = isOwned;
    settings().setBool(formatted("haveItem%d", item), isOwned);
}

/// Returns the stamp.
Node* markSoldOut(Node& buyButton, Node& picture) {
    // The button is hidden and not removed, because a purchase gets here from inside that button's
    // own callback.
    buyButton.setVisible(false);
    picture.setOpacity(100);
    const TextStyle style{.font = font::display,
                          .size = 35,
                          .color = color::red,
                          .outline = {color::white, 2},
                          .lineHeight = 30};
    return picture.parent()->add(Label::create("SOLD\nOUT", style),
                                 {.at = picture.position() - Vec2{0, 40}, .rotation = -10});
}

} // namespace

// The scene owns the nodes and the shop keeps bare pointers to them, so it must not be used once
// they are gone. The button's callback holds `this`, so the shop must also stay where it was
// built.
ItemShop::ItemShop(Node& scene)
    : scene_(scene), itemSam(scene.add(Sprite::fromFrame("img_game_sam.png"),
                                       {.at = {60, 664}, .scale = 0.65f, .z = 5, .name = "itemSam"})),
      itemMenu(scene.add(Menu::create(), {.z = 4, .name = "itemMenu"})) {
    textDictionary.load("item");
    itemSam->runAction(pointerHops());

    MyMenuItem* button =
        itemMenu->add(MyMenuItem::create("img_face_store.png", [this] { menuItemCallback(); }),
                      {.at = {60, 514}, .anchor = anchor::bottom, .scale = 0.8f});
    // Each state of the button has its own image, and all are flipped so that it does not turn
    // round when pressed.
    for (Sprite* image : button->images())
        image->flipX();
    button->keepSizeWhenPressed();
    button->runAction(breatheForever());
    // A quarter-second hop and a five-second rest make one hop every 5.25 seconds, on top of the
    // breathing.
    button->runAction(forever(sequence(hop(0.25f, 10), delay(5))));

    for (int item = 0; item < Util::itemCount; ++item) {
        itemIcons[item] = scene.add(makeItemPicture(item), {.at = {5 + 40 * item, 557},
                                                            .anchor = anchor::bottomLeft,
                                                            .scale = 0.5f,
                                                            .z = 4,
                                                            .name = formatted("item%d", item)});
    }
}

void ItemShop::openForBusiness() {
    itemSam->setVisible(true);
    itemMenu->setVisible(true);
    // The flags are read afresh at each opening, so the icon of an item that has been handed over
    // disappears here.
    for (int item = 0; item < Util::itemCount; ++item)
        itemIcons[item]->setVisible(util().haveItem[item]);
}

void ItemShop::shut() {
    itemSam->setVisible(false);
    itemMenu->setVisible(false);
}

void ItemShop::menuItemCallback() {
    Util::sendAnalastic("GameScene", "Run", "Item");
    itemSam->setVisible(false);

    Node* popup = addDimLayer(scene_, 6);
    popup->setName("itemLayout");
    Node* panel = popup->add(NineSlice::create("box2s.png", {465, 380}), {.at = screenCentre});
    addPanelTitle(*panel, "ITEMS");
    addCloseButton(*panel, 10, 1.1f, [this, popup] { menuClosePopupCallback(*popup); });
    Menu* menu = panel->add(Menu::create());
    for (int item = 0; item < Util::itemCount; ++item)
        addCard(*panel, *menu, item);
    // The label belongs to the popup and goes with it, which is why the shop keeps only a weak
    // reference.
    itemGoldLabel = popup->add(std::make_shared<GoldBox>(),
                               {.at = {609, 1019}, .anchor = anchor::topRight, .scale = 1.5f});
}

void ItemShop::menuClosePopupCallback(Node& popup) {
    itemSam->setVisible(true);
    closePopup(popup);
}

void ItemShop::addCard(Node& panel, Menu& menu, int item) {
    constexpr float width = 130;
    // Cards 130 wide stand 140 apart, which leaves gaps of 10: their centres are at 90, 230 and
    // 370.
    const int x = 90 + 140 * item;
    Node* card = panel.add(NineSlice::create("box_dbrown.png", {width, 225}),
                           {.at = {x, 95}, .anchor = anchor::bottom});
    // Centres a node on the card with its top edge `drop` below the card's top, so a drop of 10
    // puts that edge at 215 of 225.
    const auto hang = [card](Ref<Node> node, float drop) {
        return card->add(std::move(node), {.at = {width / 2, card->height() - drop}, .anchor = anchor::top});
    };
    Node* picture = hang(makeItemPicture(item), 10);

    // The button sits in the panel's menu and not on the card, so it repeats the card's x. Its tag
    // tells menuPayCallback which item is meant.
    MyMenuItem* buyButton =
        menu.add(MyMenuItem::create("box_yellow.png", {width, 60},
                                    [this, picture](MenuItem& sender) { menuPayCallback(sender, *picture); }),
                 {.at = {x, 30}, .anchor = anchor::bottom, .tag = item});
    // The price goes on every image, or it would vanish while the button is pressed.
    for (Sprite* image : buyButton->images())
        addPriceRow(*image, run::itemPrice(item), 35, image->middle().y);
    if (util().haveItem[item])
        markSoldOut(*buyButton, *picture);

    // The picture starts 10 below the top, so this drop puts the name right under it. The
    // description follows 45 lower, under the same key with a "d" added.
    hang(Label::create(textDictionary[formatted("item%d", item)],
                       {.font = font::display, .size = 25, .outline = {color::black, 3}}),
         picture->height() + 10);
    hang(Label::create(textDictionary[formatted("item%dd", item)], {.font = util().fontFile, .size = 20}),
         picture->height() + 55);
}

void ItemShop::menuPayCallback(MenuItem& sender, Node& picture) {
    const int item = sender.tag();
    // Having exactly the price is enough: item 1 costs 150, so 150 gold buys it and leaves 0,
    // while 149 is refused with nothing changed.
    if (util().gold < run::itemPrice(item)) {
        Util::playEffect("snd_btn_no.mp3");
        return;
    }
    Util::sendAnalastic("GameScene", "Run", formatted("Item%d", item));
    Util::playEffect("snd_click_upgrade.mp3");
    // The item and its price are stored by one flush, so that quitting cannot part them.
    setOwned(item, true);
    util().addGold(-run::itemPrice(item));
    itemGoldLabel->refresh();
    itemIcons[item]->setVisible(true);

    Node* stamp = markSoldOut(sender, picture);
    // Only a fresh purchase is animated: the stamp starts unseen and half as large again, shrinks
    // into place and then bounces twice. Items owned when the popup opens get theirs at rest.
    stamp->setOpacity(0);
    stamp->setScale(1.5f);
    stamp->runAction(sequence(together(fadeIn(0.2f), scaleTo(0.2f, 1)), jumpBy(0.2f, {}, -2, 6)));
}

std::array<bool, Util::itemCount> consumeItems() {
    // This has to be a copy, since the loop below clears the flags it is taken from. Calling again
    // before another purchase returns all false.
    const auto owned = util().haveItem;
    for (int item = 0; item < Util::itemCount; ++item)
        setOwned(item, false);
    settings().flush();
    return owned;
}

void showPotion(Node& parent, Vec2 at, int item) {
    showShinePop(parent, at, 5);
    // The picture removes itself after its half-second hop, so the caller has nothing to clear
    // away.
    parent.add(makeItemPicture(item), {.at = at, .z = 6})->runAction(sequence(hop(0.5f, 80), removeSelf()));
    Util::playEffect("snd_click.mp3");
}

} // namespace flockbash
