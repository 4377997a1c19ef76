// The bottom gauge's badge and an enemy's swing at each other, and the weaker is knocked away.

#include "battle/GameScene.h"
#include "platform/actions/Actions.h"

namespace flockbash {

namespace {

constexpr int clashTag = 1;
constexpr float swingSeconds = 0.25f;
constexpr Vec2 badgeHome{0, 100};

void swing(const GaugeFace& face, Vec2 to) {
    for (Node* part : {face.light, face.badge}) {
        part->stopActionsByTag(clashTag);
        part->setRotation(0);
        part->runAction(sequence(moveTo(swingSeconds, to, Ease::BackIn), moveTo(swingSeconds, badgeHome)),
                        clashTag);
    }
}

/// `direction` is 1 for the right and -1 for the left.
void knockAway(GaugeFace& face, float direction) {
    for (Node* part : {face.light, face.badge}) {
        part->stopActionsByTag(clashTag);
        part->runAction(
            sequence(together(moveBy(0.75f, Vec2{500, -100} * direction), rotateBy(0.75f, 360 * direction)),
                     moveTo(0, badgeHome)),
            clashTag);
    }
    face.removeBars();
}

} // namespace

void GameScene::bottomFightAnimation(int power) {
    swing(bottom.gauge->face, {-120, 150});
    swing(*enemyFace_, {150, 50});
    enemyGauge_->runAction(sequence(scaleTo(swingSeconds, 1, Ease::BackIn), scaleTo(swingSeconds, 0.8f)));
    bottom.gauge
        ->add(ColorLayer::create(color::white, halfSize),
              {.at = -bottom.gauge->position(), .opacity = 0, .name = "resultLayer"})
        ->runAction(sequence(after(swingSeconds, [this, power] { bottomFightResult(power); }), fadeIn(0.05f),
                             removeSelf()));
}

/// On a tie both are knocked away.
void GameScene::bottomFightResult(int power) {
    const int lead = power - bottom.incomingDamage;
    if (lead <= 0) {
        knockAway(bottom.gauge->face, 1);
        enemyFace_->show(-lead);
    }
    if (lead >= 0) {
        knockAway(*enemyFace_, -1);
        bottom.gauge->showStill(lead);
    }
    if (lead > 0)
        enemyGauge_->setVisible(false);
}

} // namespace flockbash
