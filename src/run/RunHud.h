#pragma once

#include "platform/scene/Menu.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/text/Label.h"

namespace flockbash {

/// What a run shows in words and bars: time and speed on the centre strip; distance, coins and combo over
/// the road; and the best distance on the rank button.
class RunHud {
public:
    /// Adds all of it to `scene`.
    RunHud(Node& scene, MenuCallback onRank);

    void showHeroName(std::string_view name);
    /// Shows the rank button, with the stored best distance.
    void showRank();
    void hideRank();

    /// No coins, no combo, and the distances set but not yet showing.
    void prepareRun();
    void fadeInDistances();
    void showDistance(float metres);
    /// The distance of the check point to reach next, if there is one.
    void showTarget(int checkPoint);
    void hideTarget();

    void showTime(float seconds);
    /// Fills the time bars from one reading to a higher one, over the length of a check-point stop.
    void refillTime(float from, int to);
    /// Fills in the time that was bought.
    void fillExtraTime();
    void showMilesPerHour(int milesPerHour);
    void showSpeedBar(float speed);

    void showGold(int coins);
    void showComboLabel(int count);
    void hideCombo();

private:
    /// A value behind its caption. They fade together.
    struct Readout {
        Label* caption;
        Label* value;

        static Readout addTo(Node& scene, std::string_view caption, std::string_view value, float top,
                             int fontSize, Color color);
        void hide() const;
        void fadeInAfter(float seconds) const;
    };

    void addStrip(Node& scene);
    void addRankButton(Node& scene, MenuCallback onRank);
    void addGoldBox(Node& scene);
    void addCombo(Node& scene);

    ProgressTimer* timeBar;
    ProgressTimer* bonusTimeBar;
    ProgressTimer* speedBar;
    Label* speedLabel;
    Label* heroNameLabel;
    Node* rankButton;
    Label* bestDistLabel;
    Readout distanceLabel;
    Readout checkPointLabel;
    Label* goldLabel;
    Label* comboTitleLabel;
    Label* comboLabel;
};

/// Where the combo count stands on the screen.
constexpr Vec2 comboPosition{517, 755};

} // namespace flockbash
