/*
 * Shows a preview of one hero above a grid of all of them and keeps the two in step. The
 * constructor builds the preview first and the grid second, then selects the first owned hero,
 * which needs both. Taps and outside calls meet in select(), which moves the highlight, fills in
 * the captions and swaps the animated figure. The selected kind is the shared state: it tells
 * select() which tile to put out, and lets a tap on the current hero pass unanswered.
 */
#include "frontend/LayerCollection.h"

#include "common/Effects.h"
#include "common/Palette.h"
#include "common/Panels.h"
#include "core/Fonts.h"
#include "core/Util.h"
#include "platform/Format.h"
#include "platform/Random.h"
#include "platform/actions/Actions.h"

#include <cctype>

namespace flockbash {

namespace {

constexpr Rect previewArea{{14.5f, 487}, {585, 400}};
/// Where the hero stands on the farm.
constexpr Vec2 stage{previewArea.size.middle().x, 250};

std::string lowerCase(std::string text) {
    for (char& letter : text)
        letter = static_cast<char>(std::tolower(letter));
    return text;
}

void showAsOwned(HeroTile& tile, bool isOwned) {
    tile.icon->setTint(isOwned ? color::white : color::grey);
    tile.icon->setOpacity(isOwned ? 255 : dimmed);
}

} // namespace

LayerCollection::LayerCollection() {
    setScale(0.9f);
    textDictionary.load("item");
    seedRandom();

    Node* frame = addPreview();
    addPanelTitle(*frame, "HEROES");
    showBottomMenuView();
    addCloseButton(*frame, 15, 1.1f, [this] { menuCloseCallback(); });
    // This relies on at least one hero being owned, as front() of an empty list is undefined.
    setHero(util().ownedHeroes().front());
}

Node* LayerCollection::addPreview() {
    backSprite = add(ScrollView::window(previewArea.size), {.at = previewArea.origin})
                     ->container()
                     ->add(Sprite::fromFile("img_back.jpg"), {.at = {0, -130}, .anchor = anchor::bottomLeft});
    backSprite->add(Sprite::fromFile("shadow.png"), {.at = stage, .scale = 0.6f, .z = 1});
    nameLabel =
        backSprite->add(Label::create("", {.font = font::display, .size = 40, .outline = {color::black, 4}}),
                        {.at = {stage.x, 420}, .z = 3});
    descBox = backSprite->add(NineSlice::create("box_gray.png", {}), {.anchor = anchor::top, .z = 3});
    descLabel = backSprite->add(
        Label::create("", {.font = util().fontFile, .size = 30, .outline = {color::black, 1}}),
        {.anchor = anchor::top, .z = 3});
    // The frame hangs on the popup and not on the farm, so the window does not clip it. It is 10
    // larger than the window each way, which leaves a border of 5 on every side.
    return add(NineSlice::create("box_outline2.png", previewArea.size + Size{10, 10}),
               {.at = previewArea.middle()});
}

void LayerCollection::showBottomMenuView() {
    constexpr Rect gridArea{{37, 48.5f}, {540, 370}};
    Layer* layer = add(Layer::create(), {.at = {0, 30}, .z = 3, .tag = 100});
    layer->add(NineSlice::create("box2.png", {595, 420}), {.at = gridArea.middle()});
    layer->add(Sprite::fromFile("back_game.jpg"), {.at = gridArea.middle()})
        ->setScale({gridArea.size.width / halfSize.width, gridArea.size.height / halfSize.height});

    // Tiles are made in the order of sheepList, while tileOf() looks them up by the index of the
    // kind. The two orders must agree, or the wrong tile would light up.
    std::vector<SheepKind> everyone;
    for (const SheepData& hero : util().sheepList)
        everyone.push_back(hero.kind);
    heroScroll = HeroGrid::addTo(
        *layer, {gridArea, everyone, [this](HeroTile& tile) { menuBottomHeroCallback(tile); }});
    for (HeroTile* tile : heroScroll.tiles)
        showAsOwned(*tile, !util().hero(tile->kind).locked);
    pickMarker = heroScroll.addMarker(0);
}

void LayerCollection::setHero(SheepKind kind) {
    // Unlike a tap, this goes on even when the kind is already selected: a hero that was locked
    // when picked must still lose its grey and gain its light.
    showAsOwned(tileOf(kind), true);
    select(kind);
}

void LayerCollection::menuBottomHeroCallback(HeroTile& tile) {
    if (tile.kind == selectedKind)
        return;
    Util::playEffect("snd_select.mp3");
    select(tile.kind);
}

void LayerCollection::menuCloseCallback() { closePopup(*parent()); }

HeroTile& LayerCollection::tileOf(SheepKind kind) const {
    return *heroScroll.tiles.at(static_cast<std::size_t>(indexOf(kind)));
}

void LayerCollection::select(SheepKind kind) {
    // The old light goes before selectedKind changes, while its tile can still be found. Selecting
    // the same hero again therefore does not stack a second light.
    if (selectedKind)
        tileOf(*selectedKind).icon->removeChildByName("light");
    selectedKind = kind;
    heroScroll.moveMarker(*pickMarker, &tileOf(kind));
    if (!util().hero(kind).locked)
        setLightAnimation(*tileOf(kind).icon);

    Util::sendAnalastic("ListScene", "SelectHero", lowerCase(heroName(kind)));
    describe(kind);
    showInPreview(kind);
}

void LayerCollection::describe(SheepKind kind) {
    constexpr float margin = 10;
    nameLabel->setText(heroName(kind));
    descLabel->setText(textDictionary[formatted("sheep%dd", indexOf(kind))]);
    // The box is sized from the label, so the text must be set first. A label 90 high makes a box
    // of 110, whose top goes to 255 with the text starting at 245. A label 60 high makes 80, and
    // the top stays at 225.
    descBox->setSize(descLabel->size() + Size{2 * margin, 2 * margin});
    // A tall description starts higher, to stay inside the window.
    descBox->setPosition({stage.x, descBox->height() > 100 ? 255 : 225});
    descLabel->setPosition(descBox->position() - Vec2{0, margin});

    for (Node* caption : std::array<Node*, 3>{nameLabel, descLabel, descBox}) {
        // A fade left over from the previous selection would otherwise run alongside the new one.
        caption->stopAllActions();
        caption->setOpacity(0);
        caption->runAction(fadeIn(0.5f));
    }
}

void LayerCollection::showInPreview(SheepKind kind) {
    if (previewSkeleton)
        previewSkeleton->removeFromParent();
    previewSkeleton = backSprite->add(makeHeroSkeleton(kind), {.at = stage, .z = 2});
    previewSkeleton->setAnimation("stand", true);
}

} // namespace flockbash
