/*
 * Keeps two invisible words, and with each flash shows them at full strength, fades them out and
 * places them anew by their widths.
 */
#include "battle/ComboLabel.h"

#include "battle/Lettering.h"
#include "platform/actions/Actions.h"

namespace flockbash {

ComboLabel::ComboLabel()
    : word_(add(Label::create("COMBO", inkStyle(font::display, 50, 4)), {.opacity = 0})),
      count_(add(Label::create("0", inkStyle(font::display, 50, 4)), {.opacity = 0})) {}

void ComboLabel::flash(SheepColor color, int count, bool isComputer) {
    for (Label* label : {word_, count_}) {
        label->stopAllActions();
        label->setOpacity(255);
        label->runAction(sequence(delay(0.2f), fadeOut(0.3f)));
    }
    stopAllActions();
    setScale(1.1f);
    runAction(scaleTo(0.2f, 1, Ease::BackOut));

    word_->setTextColor(shadesOf(color).caption);
    count_->setText(std::to_string(count));
    // Measured after setText, since the count's width sets the shift: widths of 160 and 20 give
    // 90, and the count stands at x = -87.
    const float halfWidth = (word_->width() + count_->width()) / 2;
    count_->setX(3 - halfWidth);
    setPosition(isComputer ? Vec2{589 - halfWidth, 157} : Vec2{604 - word_->width() / 2, 435});
}

} // namespace flockbash
