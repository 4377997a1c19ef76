/*
 * Builds the readouts of a run once, as nodes of the scene, and afterwards changes their text,
 * fill or visibility. The other methods use the stored pointers without a check, so the
 * constructor has to add every part first. A clock reading is split by greenPercentage() and
 * bluePercentage() over two bars in one box: green up to run::fullClock, blue for what lies
 * beyond. prepareRun() puts the numbers back to nought, and fadeInDistances() then brings the
 * distance and the check point into view.
 */
#include "run/RunHud.h"

#include "common/Meter.h"
#include "common/NameLabels.h"
#include "common/Palette.h"
#include "core/Fonts.h"
#include "core/MyMenuItem.h"
#include "core/Util.h"
#include "platform/Format.h"
#include "platform/actions/Actions.h"
#include "platform/storage/Settings.h"
#include "run/Rules.h"

namespace flockbash {

namespace {

constexpr int hudZ = 6;

// Neither percentage is clamped here: above fullClock the green one passes 100, and below it the
// blue one is negative. At fullClock itself they are 100 and 0.
float greenPercentage(float seconds) { return seconds * 100 / run::fullClock; }
float bluePercentage(float seconds) { return greenPercentage(seconds - run::fullClock); }

} // namespace

// The value is placed by the measured width of its caption, so the caption has to be added first.
// A caption 200 wide runs from 5 to 205, and its value starts at 210.
RunHud::Readout RunHud::Readout::addTo(Node& scene, std::string_view caption, std::string_view value,
                                       float top, int fontSize, Color color) {
    const auto addLabel = [&](std::string_view text, float x) {
        return scene.add(
            Label::create(
                text,
                {.font = font::display, .size = fontSize, .color = color, .outline = {color::white, 4}}),
            {.at = {x, top}, .anchor = anchor::topLeft, .z = hudZ});
    };
    Label* captionLabel = addLabel(caption, 5);
    return {captionLabel, addLabel(value, captionLabel->width() + 10)};
}

// Works by opacity and not by visibility, so that fadeInAfter() can bring the labels back.
void RunHud::Readout::hide() const {
    for (Label* label : {caption, value})
        label->setOpacity(0);
}

void RunHud::Readout::fadeInAfter(float seconds) const {
    for (Label* label : {caption, value})
        label->runAction(sequence(delay(seconds), fadeIn(0.5f)));
}

RunHud::RunHud(Node& scene, MenuCallback onRank) {
    addStrip(scene);
    // The callback is moved from here and must not be used further down.
    addRankButton(scene, std::move(onRank));
    distanceLabel = Readout::addTo(scene, "DISTANCE :", "0m", 1019, 35, color::black);
    checkPointLabel = Readout::addTo(scene, "CHECK POINT :", "0M", 979, 20, {70, 70, 70});
    checkPointLabel.hide();
    addGoldBox(scene);
    addCombo(scene);
}

void RunHud::addStrip(Node& scene) {
    Node& strip = *addCentreStrip(scene);
    const auto addBox = [&strip](Half end, const char* frame) {
        return addToStrip<MeterBox>(strip, end, frame, frame, -13.0f);
    };
    MeterBox* timeBox = addBox(Half::Bottom, "img_hpback_yellow.png");
    timeBar = timeBox->addBar("img_mental_bar2.png", color::barGreen);
    bonusTimeBar = timeBox->addBar("img_mental_bar2.png", color::barBlue);
    // Sets both bars, so it has to come after both have been added.
    showTime(run::fullClock);
    speedBar = addBox(Half::Top, "img_hpback_gray.png")->addBar("img_mental_bar0.png");

    speedLabel = strip.add(Label::create("0MPH", stripTextStyle()),
                           {.at = {594, 43}, .anchor = anchor::bottomRight, .z = 2});
    heroNameLabel = strip.add(Label::create("", stripTextStyle()),
                              {.at = {20, 43}, .anchor = anchor::bottomLeft, .z = 2});
}

void RunHud::addRankButton(Node& scene, MenuCallback onRank) {
    // Keeps the item and not the menu around it. The best distance is a child of the item, so
    // showing or hiding the button takes the label along.
    rankButton = scene.add(Menu::create(), hudZ)
                     ->add(MyMenuItem::create("img_rank.png", std::move(onRank)),
                           {.at = {605, 560}, .anchor = anchor::bottomRight, .scale = 0.75f});
    bestDistLabel = rankButton->add(
        Label::create(
            "", {.font = font::display, .size = 40, .color = color::yellow, .outline = {color::black, 4}}),
        {.at = {rankButton->width(), -3}, .anchor = anchor::bottomRight});
}

void RunHud::addGoldBox(Node& scene) {
    Node* box = scene.add(NineSlice::create("box_dbrown_thick.png", {130, 45}),
                          {.at = {609, 1014}, .anchor = anchor::topRight, .opacity = 0, .z = hudZ});
    box->add(Sprite::fromFrame("img_gold.png"), {.at = {15, box->middle().y}, .scale = 0.75f});
    goldLabel = box->add(Label::create("0", {.font = font::text, .size = 50, .outline = {color::black, 3}}),
                         {.at = {box->width() - 5, box->middle().y}, .anchor = anchor::right});
}

void RunHud::addCombo(Node& scene) {
    comboTitleLabel = scene.add(
        Label::create(
            "COMBO!",
            {.font = font::display, .size = 40, .color = color::black, .outline = {color::white, 3}}),
        {.at = comboPosition + Vec2{0, 15}, .anchor = anchor::top, .z = 5});
    comboLabel =
        scene.add(Label::create("1", {.font = font::display, .size = 70, .outline = {color::black, 4}}),
                  {.at = comboPosition, .anchor = anchor::bottom, .z = 5});
    // Touches both combo labels, so it has to follow them.
    hideCombo();
}

void RunHud::showHeroName(std::string_view name) { heroNameLabel->setText(name); }

// Reads the setting anew on each call, so a new record must be stored before this to be seen.
void RunHud::showRank() {
    rankButton->setVisible(true);
    bestDistLabel->setText(Util::convertBigNumber(settings().getInt("bestDist")) + "M");
}

void RunHud::hideRank() { rankButton->setVisible(false); }

// The check point readout gets its text here but not its opacity: the constructor and hideTarget()
// are what hide it.
void RunHud::prepareRun() {
    hideCombo();
    showGold(0);
    showDistance(0);
    showTarget(0);
    distanceLabel.hide();
}

void RunHud::fadeInDistances() {
    distanceLabel.fadeInAfter(0);
    checkPointLabel.fadeInAfter(0.5f);
}

void RunHud::showDistance(float metres) {
    // The cast drops the fraction: 99.9 metres still reads 99m.
    distanceLabel.value->setText(formatted("%dm", static_cast<int>(metres)));
}

// A check point past the end of the table is allowed and means that there is none left to reach. A
// negative one is not caught.
void RunHud::showTarget(int checkPoint) {
    // Two noughts make do for an infinity sign.
    checkPointLabel.value->setText(
        checkPoint < run::checkPointCount ? formatted("%dm", run::checkPointTable[checkPoint]) : "OO");
}

void RunHud::hideTarget() { checkPointLabel.hide(); }

void RunHud::showTime(float seconds) {
    timeBar->setPercentage(greenPercentage(seconds));
    bonusTimeBar->setPercentage(bluePercentage(seconds));
}

// Both ways take three seconds in all, the time that RunRoad::restAt() waits before its onDone. If
// `to` is within fullClock, the blue bar is left alone.
void RunHud::refillTime(float from, int to) {
    constexpr float stopSeconds = 3;
    const auto target = static_cast<float>(to);
    if (to <= run::fullClock) {
        timeBar->runAction(progressTo(stopSeconds, greenPercentage(target)));
        return;
    }
    // Green fills first and blue waits for it, as blue stands for time beyond a full green bar.
    // Green gets 0.3 seconds for each missing second, cut to a whole number: with 8 missing, 2.4
    // becomes 2, and blue has the remaining 1. With 3 missing, 0.9 becomes 0 and blue has all
    // three.
    const float greenSeconds = std::trunc((run::fullClock - from) * 0.3f);
    timeBar->runAction(progressTo(greenSeconds, 100));
    bonusTimeBar->runAction(
        sequence(delay(greenSeconds), progressTo(stopSeconds - greenSeconds, bluePercentage(target))));
}

void RunHud::fillExtraTime() {
    // clockLimit(true) is also what initGame() sets the clock to when extra time is in use, so the
    // bar ends at the reading the run starts with.
    bonusTimeBar->runAction(progressTo(0.5f, bluePercentage(run::clockLimit(true))));
}

void RunHud::showMilesPerHour(int milesPerHour) { speedLabel->setText(formatted("%dMPH", milesPerHour)); }

// The bar is full at a speed of 50.
void RunHud::showSpeedBar(float speed) { speedBar->setPercentage(speed * 2); }

void RunHud::showGold(int coins) {
    goldLabel->setText(Util::convertBigNumber(coins));
    // The number ends 5 points inside a box 130 wide, at 125. Held to 80 points it starts no
    // further left than 45, which leaves room for the coin at 15.
    goldLabel->shrinkToFit(80);
}

void RunHud::showComboLabel(int count) {
    comboLabel->setVisible(true);
    comboLabel->setText(std::to_string(count));
    // Ends a pop that is still running from the last count, which would otherwise go on scaling
    // the label alongside the new one.
    comboLabel->stopAllActions();
    comboLabel->setScale(1.2f);
    comboLabel->runAction(scaleTo(0.1f, 1));
    comboTitleLabel->setVisible(true);
    // The remainder runs from 0 to colorCount, so the title goes through the colours in turn and
    // starts over after colorCount + 1 counts.
    comboTitleLabel->setTextColor(shadesOf(colorAt(count % (colorCount + 1))).caption);
}

void RunHud::hideCombo() {
    comboLabel->setVisible(false);
    comboTitleLabel->setVisible(false);
}

} // namespace flockbash
