/*
 * Holds the state that outlives a single screen and carries its changes through to the settings
 * store and the audio. The first getInstance() call builds the object and runs init(), which reads
 * back the gold, the items and the sound switches. After that, storeGold(), setIsEffect() and
 * setIsBGM() change the field and store it in one go. Popups sit on a stack that refers weakly to
 * their close buttons, so pushing and closing first sweep out entries whose button is gone.
 */
#include "core/Util.h"

#include "core/Fonts.h"
#include "platform/Format.h"
#include "platform/Random.h"
#include "platform/actions/Actions.h"
#include "platform/host/Host.h"
#include "platform/storage/Settings.h"
#include "platform/text/Font.h"
#include "platform/text/Label.h"

namespace flockbash {

std::unique_ptr<Util> Util::s_player;

Util& Util::getInstance() {
    if (!s_player) {
        // The pointer is set before init() runs, so a getInstance() call made during init() would
        // find this object instead of building another.
        s_player = std::make_unique<Util>();
        s_player->init();
    }
    return *s_player;
}

void Util::init() {
    seedRandom();
    gold = settings().getInt("gold");
    for (std::size_t item = 0; item < haveItem.size(); ++item)
        haveItem[item] = settings().getBool(formatted("haveItem%zu", item));
    // Using the setters also applies the volumes, and on a first run it writes the default, on, to
    // the store.
    setIsEffect(settings().getBool("isEffect", true));
    setIsBGM(settings().getBool("isBGM", true));

    const Language language = host().language();
    fontFile = language == Language::Japanese ? font::japanese : font::text;
    langSuffix = language == Language::Japanese ? "_ja" : language == Language::Korean ? "_kr" : "";
    fontCache().setSystemFont(fontFile);
    // Even its bold cut looks thin beside the other two faces.
    fontCache().get(font::text).extraWeight = 0.014f;
}

std::vector<SheepKind> Util::ownedHeroes() const {
    std::vector<SheepKind> owned;
    for (const SheepData& hero : sheepList) {
        if (!hero.locked)
            owned.push_back(hero.kind);
    }
    return owned;
}

int Util::goldPlus(int amount) const {
    // Added in 64 bits and then capped: 2147483600 + 100 would overflow an int, but here gives
    // 2147483647.
    const std::int64_t sum = std::int64_t{gold} + amount;
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

void Util::storeGold(int value) {
    setValue(&gold, value);
    settings().setInt("gold", gold);
    settings().flush();
}

void Util::sendAnalastic(const std::string& category, const std::string& action, const std::string& label) {
    host().receiveAnalytics(category, action, label);
}

std::string Util::convertBigNumber(int number) {
    // Below a thousand, negative numbers included, there is no comma.
    if (number < 1000)
        return std::to_string(number);
    std::string text = std::to_string(number);
    // Works from the right, so an inserted comma does not shift the places still to come: 1234567
    // has 7 characters, the commas go in at 4 and then 1, giving 1,234,567. The index is unsigned,
    // so it is set to 0 rather than taken below it; 123456 thus stops after the comma at 3.
    for (std::size_t comma = text.size() - 3; comma > 0; comma = comma > 3 ? comma - 3 : 0)
        text.insert(comma, ",");
    return text;
}

void Util::startTextAnimation(Label& label) {
    for (int index = 0; index < label.letterCount(); ++index) {
        if (Node* letter = label.letter(index)) {
            letter->setOpacity(0);
            // Letter 10 appears after 0.3 seconds, at once rather than gradually. A null letter is
            // skipped, but its index still counts towards the delays of those after it.
            letter->runAction(sequence(delay(0.03f * static_cast<float>(index)), fadeIn(0)));
        }
    }
}

void Util::pushPopup(Node& closeButton, std::function<void()> close) {
    dropLapsedPopups();
    popupStack.push_back({&closeButton, std::move(close)});
}

void Util::popPopup() {
    if (!popupStack.empty())
        popupStack.pop_back();
}

bool Util::closeTopPopup() {
    dropLapsedPopups();
    if (popupStack.empty())
        return false;
    // The entry stays on the stack here. It goes with popPopup(), or in a later sweep once its
    // button is gone.
    popupStack.back().closeButton->runAction(call(popupStack.back().close));
    return true;
}

// Being const, this cannot sweep the stack, so it leaves lapsed entries out of the count instead.
int Util::popupCount() const {
    return static_cast<int>(
        std::ranges::count_if(popupStack, [](const Popup& popup) { return bool(popup.closeButton); }));
}

void Util::dropLapsedPopups() {
    std::erase_if(popupStack, [](const Popup& popup) { return !popup.closeButton; });
}

void Util::pauseAllMusic() {
    audio().pauseAllEffects();
    audio().pauseMusic();
}

void Util::resumeAllMusic() {
    audio().resumeAllEffects();
    audio().resumeMusic();
}

void Util::stopAllMusic() {
    // The decoded effects are kept: without them the next screen's first sounds would stall a frame.
    audio().stopAllEffects();
    audio().stopMusic();
    // Passing the current switches back in sets both volumes afresh from them, and stores them
    // again.
    setIsBGM(isBGM);
    setIsEffect(isEffect);
}

void Util::setIsEffect(bool on) {
    isEffect = on;
    audio().setEffectsVolume(on ? 0.8f : 0);
    settings().setBool("isEffect", on);
    settings().flush();
}

void Util::setIsBGM(bool on) {
    isBGM = on;
    audio().setMusicVolume(on ? 0.7f : 0);
    settings().setBool("isBGM", on);
    settings().flush();
}

} // namespace flockbash
