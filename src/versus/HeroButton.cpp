/*
 * Builds a hero's button from two copies of one portrait, a dim one below and a clockwise timer
 * above, with a pointer and a lamp over them. The timer's percentage is the only record of the
 * charge: isCharged() reads it, and setCharged writes it along with the pointer and the lamp. Both
 * reset and charge go through setCharged.
 */
#include "versus/HeroButton.h"

#include "common/Motions.h"
#include "common/Palette.h"

namespace flockbash {

HeroButton::HeroButton(MenuCallback callback) : MyMenuItem("img_game_charback1.png", std::move(callback)) {
    keepSizeWhenPressed();
    // Both pictures need some frame to be built with; reset swaps in the hero of the match.
    const std::string standIn = heroIcon(SheepKind::Shield);
    icon_ = add(Sprite::fromFrame(standIn), {.at = middle(), .scale = 0.9f, .opacity = dimmed});
    heroTimer = add(ProgressTimer::create(standIn, ProgressTimer::Shape::Clockwise),
                    {.at = middle(), .scale = 0.9f, .z = 1});
    add(Sprite::fromFrame("img_game_sel2.png"), {.at = middle(), .z = 2});
    pointer_ = add(Sprite::fromFrame("img_game_sam.png"),
                   {.at = {middle().x, 100}, .scale = 0.65f, .z = 3, .name = "sam"});
    pointer_->runAction(pointerHops());

    const Placement lamp{.at = {90, 90}, .anchor = anchor::topRight, .scale = 1.0f / 3, .z = 3};
    add(Sprite::fromFrame("img_btn_brown.png"), lamp);
    readyLamp_ = add(Sprite::fromFrame("img_btn_green.png"), lamp);
    readyLamp_->setName("limit");
    setCharged(false);
}

void HeroButton::reset(SheepKind kind, bool isCharged, bool isComputer) {
    setRotation(isComputer ? 180 : 0);
    // This has to come before setCharged, which shows the pointer only on an enabled button.
    setEnabled(!isComputer);
    icon_->setFrame(heroIcon(kind));
    heroTimer->setFrame(heroIcon(kind));
    // A charge still running from an earlier match would otherwise go on filling the timer and
    // light the lamp at its end.
    heroTimer->stopAllActions();
    setCharged(isCharged);
}

void HeroButton::charge(float seconds) {
    setCharged(false);
    // Only setCharged brings it to 100 %, so that it is never usable before its lamp is lit.
    heroTimer->runAction(sequence(progressTo(seconds, 99), call([this] { setCharged(true); })));
}

void HeroButton::setCharged(bool isCharged) {
    heroTimer->setPercentage(isCharged ? 100 : 0);
    pointer_->setVisible(isCharged && isEnabled());
    readyLamp_->setVisible(isCharged);
}

} // namespace flockbash
