// Building the battle's screen.

#include "battle/GameScene.h"
#include "common/Motions.h"
#include "core/Util.h"

namespace flockbash {

void GameScene::buildCentre() {
    centreStrip = addCentreStrip(*this);
    bottom.meter = addToStrip<Meter>(*centreStrip, Half::Bottom, "img_hpback_yellow.png");
    top.meter = addToStrip<Meter>(*centreStrip, Half::Top, "img_hpback_gray.png");

    // The clock face and hand are children of the dial, so showing or hiding the dial takes them
    // along.
    Node* dial = add(Sprite::fromFrame("img_game_t2.png"), {.at = screenCentre, .z = 6, .visible = false});
    matchClock = dial->add(ProgressTimer::create("img_game_t1.png", ProgressTimer::Shape::Anticlockwise),
                           {.anchor = anchor::bottomLeft});
    matchClock->setPercentage(100);
    clockHand = dial->add(Sprite::fromFrame("img_game_t.png"), {.at = dial->middle()});

    targetFrame =
        add(NineSlice::create("select.png", {270, 80}), {.tint = color::red, .z = 6, .visible = false});
    // Jumps to 1.3 times its size, shrinks back in 0.3 s and rests for 0.3 s. The beat runs on by
    // itself, so other code has only to set the visibility.
    targetFrame->runAction(forever(sequence(scaleTo(0, 1.3f), scaleTo(0.3f, 1), delay(0.3f))));
}

// The side layer has to exist before the pile, slots, preview box and gauge, which are all built
// into it. The danger and effect layers go on the scene instead, and so need screen coordinates.
void GameScene::buildHalf(Side& own, const std::function<void(int slot)>& onSlot) {
    Node* window = addHalfWindow(*this, own.half);
    own.background = window->add(Sprite::create(), {.at = halfCentre});
    showBackdrop(own);
    own.sideLayer = window->add(Layer::create());

    own.pile = std::make_unique<Pile>(*own.sideLayer);
    own.comboLabel = own.sideLayer->add(std::make_shared<ComboLabel>(),
                                        {.scale = 0.9f, .rotation = facing(own.half), .z = 2});
    buildSlots(own, onSlot);
    // HERO mode leaves the box empty, so its users must test for it, as turnTopHalf does.
    if (util().selectedMode != PlayMode::Hero)
        own.nextBox.emplace(*own.sideLayer);
    buildGauge(own);
    own.emitterNode = own.sideLayer->add(Node::create(), {.z = 5, .name = "emitterNode"});

    // The tag holds the danger level on show. takeDamage compares against it, so it has to start
    // at 0 along with the opacity.
    own.dangerLayer = add(ColorLayer::create(color::red, {screenSize.width, screenCentre.y}),
                          {.at = {0, own.isTop() ? screenCentre.y : 0}, .opacity = 0, .z = 3, .tag = 0});
    own.effectLayer = add(Layer::create(), 6);
    // Draws nothing; it carries the delayed calls of this side as actions.
    own.timers = add(Node::create(), {.visible = false});
}

// Sets both picture and tint in either case, so a repeated call leaves nothing of the former
// backdrop.
void GameScene::showBackdrop(Side& own) {
    const bool isFactory = util().selectedMode == PlayMode::Extra;
    own.background->setFile(isFactory ? "img_back_factory.jpg" : "back_game.jpg");
    own.background->setTint(isFactory ? Color{255, 200, 200} : color::white);
}

void GameScene::buildSlots(Side& own, const std::function<void(int slot)>& onSlot) {
    const Size shelf =
        own.sideLayer->add(Sprite::fromFrame("img_game_bottom.png"), {.anchor = anchor::bottomLeft, .z = 4})
            ->size();
    // A window is never turned, so in the top half it stands at its far corner and its contents reach back.
    const Vec2 corner = own.isTop() ? Vec2{shelf.width, shelf.height} : Vec2{};
    ScrollView* window = own.sideLayer->add(ScrollView::window(shelf), {.at = corner, .z = 5});
    window->setContentOffset(-corner);

    own.slotMenu = window->container()->add(Menu::create());
    for (int index = 0; Slot * &slot : own.slots) {
        // The index is captured by value, since the loop goes on to change it. Slots run from
        // right to left: x is 545.5, then 432.5, then 319.5. The tag repeats the index, and
        // useNinja hands it to removeSlot.
        slot = own.slotMenu->add(std::make_shared<Slot>([onSlot, index] { onSlot(index); }),
                                 {.at = {545.5 - 113 * index, 60}, .tag = index});
        ++index;
    }
}

// The callbacks hold `own` by reference, so the side must outlive its gauge.
void GameScene::buildGauge(Side& own) {
    const AttackGauge::Options options{.half = own.half,
                                       .onStep = [this, &own] { showAttackEmitter(own); },
                                       .onFilled = [this, &own] { runActionByAction(own); }};
    own.gauge = own.sideLayer->add(std::make_shared<AttackGauge>(options), {.at = AttackGauge::home, .z = 3});
}

// The half's window itself is never turned, so each piece that has to be read is turned on its
// own.
void GameScene::turnTopHalf(bool facesBottom) {
    const float rotation = facesBottom ? 180 : 0;
    if (top.nextBox)
        top.nextBox->setTurned(facesBottom);
    top.comboLabel->setRotation(rotation);
    for (Slot* slot : top.slots)
        slot->setRotation(rotation);
}

} // namespace flockbash
