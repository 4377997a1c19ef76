#pragma once

#include "core/Heroes.h"
#include "platform/audio/Audio.h"

#include <array>

namespace flockbash {

class Label;

/// The main menu's pages, in order, and the tutorial.
enum class PlayMode { Tutorial = -1, Stream, Extra, Classic, Hero, Run };

/// What every screen shares: the player's progress, the sound, the language and the popup stack.
class Util {
public:
    static constexpr int itemCount = 3;

    /// Made on first use; it lasts as long as the GameApplication.
    static Util& getInstance();

    std::array<bool, itemCount> haveItem{};
    int gold = 0;
    PlayMode selectedMode = PlayMode::Classic;
    /// While set, every screen ignores the back key.
    bool isDialogOpen = false;
    bool isBGM = true;
    bool isEffect = true;
    std::string fontFile;
    std::string langSuffix;
    /// The roster, in kind order. The logo scene fills it.
    std::vector<SheepData> sheepList;

    SheepData& hero(SheepKind kind) { return sheepList.at(static_cast<std::size_t>(indexOf(kind))); }
    /// In kind order.
    std::vector<SheepKind> ownedHeroes() const;

    static void setValue(int* counter, int value) { *counter = value; }
    /// The gold with `amount` added. The stored gold can be anything, and a reward must not wrap it round.
    int goldPlus(int amount) const;
    /// Changes the gold, stores it and flushes, along with any other pending setting.
    void storeGold(int value);
    void addGold(int amount) { storeGold(goldPlus(amount)); }

    static void sendAnalastic(const std::string& category, const std::string& action,
                              const std::string& label);
    /// With thousands commas.
    static std::string convertBigNumber(int number);
    /// Reveals the label's text letter by letter.
    static void startTextAnimation(Label& label);

    // Popups that the back key closes.

    /// The entry lapses with `closeButton`.
    void pushPopup(Node& closeButton, std::function<void()> close);
    void popPopup();
    /// Has the topmost popup close itself with the next frame. False when none is open.
    bool closeTopPopup();
    int popupCount() const;

    // Sound. What is switched off still plays, at volume 0.

    static EffectId playEffect(const std::string& file, bool loop = false) {
        return audio().playEffect(file, loop);
    }
    static void stopEffect(EffectId id) { audio().stopEffect(id); }
    static void playBackground(const std::string& file) { audio().playMusic(file); }
    static void stopBackgroundMusic() { audio().stopMusic(); }
    static void pauseBackgroundMusic() { audio().pauseMusic(); }
    static void resumeBackgroundMusic() { audio().resumeMusic(); }
    static void pauseAllMusic();
    static void resumeAllMusic();
    void stopAllMusic();
    void setIsEffect(bool on);
    void setIsBGM(bool on);

private:
    friend class GameApplication;

    struct Popup {
        Weak<Node> closeButton;
        std::function<void()> close;
    };

    void init();
    void dropLapsedPopups();

    static std::unique_ptr<Util> s_player;
    std::vector<Popup> popupStack;
};

inline Util& util() { return Util::getInstance(); }

} // namespace flockbash
