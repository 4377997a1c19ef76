/*
 * Lays out the quiz around the centre of a half and runs it from question to fade-out. For a
 * player, addQuestion puts up the sum and three buttons, and a tap leads through answer to
 * onAnswer and then close. For the computer there are no buttons: a one-second wait calls onAnswer
 * with true and closes. The bar merely shows the time, as nothing here reacts when it is full.
 */
#include "battle/Quiz.h"

#include "battle/Lettering.h"
#include "battle/Rules.h"
#include "common/Half.h"
#include "common/Motions.h"
#include "core/Blocker.h"
#include "core/Util.h"

namespace flockbash {

namespace {

constexpr int rightAnswerTag = 0;

} // namespace

Quiz::Quiz(Options options, const TextTable& texts) : options_(std::move(options)), texts_(texts) {
    constexpr Size barSize{halfSize.width, 5};
    constexpr Vec2 barCorner = Vec2{0, 125} - halfCentre;
    addBlocker(*this, {-halfCentre, halfSize});
    Node* shade = add(ColorLayer::create(color::shade, halfSize), {.at = -halfCentre});
    Node* track = add(ColorLayer::create(color::white, barSize), {.at = barCorner});
    Node* timeBar =
        add(ColorLayer::create(color::red, barSize), {.at = barCorner, .anchor = anchor::bottomLeft});
    // Anchored at its left end, the bar grows to the right as its scale goes from 0 to 1.
    timeBar->setScaleX(0);
    timeBar->runAction(scaleTo(options_.seconds, 1));
    Node* shelf = add(Sprite::fromFrame("img_game_bottom.png"),
                      {.at = {0, -halfCentre.y}, .anchor = anchor::bottom, .tint = color::black});
    props_ = {shade, track, timeBar, shelf};
    hero_ = add(makeHeroSkeleton(SheepKind::Brain), {.at = {0, 80}, .name = "char"});
    hero_->setAnimation("stand", true);

    if (!options_.isComputer) {
        addQuestion();
        return;
    }
    runAction(after(1, [this] {
        options_.onAnswer(*this, true);
        close();
    }));
}

void Quiz::addQuestion() {
    const Question question = drawQuestion(util().hero(SheepKind::Brain).bonus);
    remark_ = add(Label::create(texts_["text_brain"], inkStyle(util().fontFile, 25, 3)),
                  {.at = {0, 65}, .name = "text"});
    props_.push_back(add(Label::create(question.text, inkStyle(util().fontFile, 90, 4)), {.at = {0, -30}}));

    answers_ = add(Menu::create());
    props_.push_back(answers_);
    // Each button's tag is its distance from the right answer, so only the right one has tag 0.
    // With answer 12 at place 2, the buttons show 10, 11 and 12 and carry tags 2, 1 and 0.
    for (int place = 0; place < 3; ++place) {
        const int error = place - question.place;
        Node* button = answers_->add(
            MyMenuItem::create("img_game_sel1.png", {110, 110}, [this](MenuItem& sender) { answer(sender); }),
            {.at = {170 * (place - 1), -226}, .anchor = anchor::bottom, .tag = -error});
        // A button's own text would wrap two digits, and would not fade with the menu.
        Label* digits = button->add(
            Label::create(std::to_string(question.answer + error), {.font = font::text, .size = 80}),
            {.at = button->middle(), .name = "text"});
        digits->shrinkToFit(90);
        props_.push_back(digits);
    }
}

void Quiz::answer(MenuItem& button) {
    // The buttons stay on screen while they fade, so they are disabled first; a second tap would
    // report another answer.
    answers_->setEnabled(false);
    const bool isRight = button.tag() == rightAnswerTag;
    if (isRight) {
        remark_->setText(texts_["text_brain_ok"]);
        hero_->setAnimation("lv up", true);
        button.runAction(hop(0.5f, 10));
        button.add(Sprite::fromFrame("img_game_shine.png"), {.at = button.middle(), .scale = 0})
            ->runAction(together(scaleTo(0.5f, 1.5f), fadeOut(0.5f)));
    } else {
        remark_->setText(texts_["text_brain_no"]);
        button.add(Sprite::fromFrame("img_x.png"), {.at = button.middle(), .scale = 2.5f})
            ->runAction(together(jumpBy(0.5f, {}, 2, 10), fadeOut(0.5f)));
    }
    options_.onAnswer(*this, isRight);
    close();
}

// BRAIN and his remark are not among the props, so they stay in full view until the quiz removes
// itself.
void Quiz::close() {
    for (Node* prop : props_)
        prop->runAction(fadeOut(1));
    runAction(sequence(delay(1), removeSelf()));
}

} // namespace flockbash
