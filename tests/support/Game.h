#pragma once

#include "core/Util.h"
#include "drive/Simulation.h"

#include <gtest/gtest.h>

namespace flockbash {

/// The game under test: a Simulation that fails the test if anything is missing, with ways to find what
/// is on the screen. One exists at a time.
class Game : public Simulation {
public:
    explicit Game(const SimulationOptions& options = {});
    ~Game() override;

    /// Goes straight to a screen, as if the main menu had launched it in `mode`, and returns its layer.
    template <class Screen>
    Screen& open(PlayMode mode = PlayMode::Classic) {
        prepareLaunch(mode);
        director().runScene(Screen::createScene());
        return screen<Screen>();
    }
    /// Replaces whatever is running with an empty layer. The main menu's sheets are loaded.
    Layer& openBlank();

    /// The running screen's layer. Throws if it is of another class.
    template <class Screen>
    Screen& screen() const {
        return dynamic_cast<Screen&>(*director().scene()->children().front());
    }

    /// Steps until `isDone`. False if that takes more than `limit` seconds.
    bool waitUntil(const std::function<bool()>& isDone, double limit);
    /// Steps until that scene is running and its fade is over.
    bool waitForScene(const std::string& name, double limit = 10);

    /// The visible nodes, in draw order, that show this text or image and are not fully transparent.
    std::vector<Node*> showing(const std::string& textOrImage) const;
    bool shows(const std::string& textOrImage) const { return !showing(textOrImage).empty(); }

    using Simulation::tap;
    void tap(const Node& node) { tap(node.screenBox().middle()); }
    /// Taps the topmost node that shows this text or image. Throws if there is none.
    void tapOn(const std::string& textOrImage);
    /// Finger 0 down, a few frames of moving, and up.
    void drag(Vec2 from, Vec2 to);

    /// How many events start with these words: `count({"effect", "snd_click.mp3"})`.
    int count(const std::vector<std::string>& words) const;
    int heard(const std::string& effect) const { return count({"effect", effect}); }
    /// Empties `events`, after checking that none tells of something missing.
    void forgetEvents();

    /// What the store has flushed, as JSON text ("500", "true"); "null" when nothing.
    static std::string stored(const std::string& key);

private:
    static void prepareLaunch(PlayMode mode);
};

inline void PrintTo(Language language, std::ostream* out) {
    *out << std::array{"English", "Korean", "Japanese"}.at(static_cast<std::size_t>(language));
}
inline void PrintTo(Vec2 point, std::ostream* out) { *out << '(' << point.x << ", " << point.y << ')'; }

/// Equal to within a twentieth of a point: `EXPECT_TRUE(isNear(node.position(), {307, 512}))`.
testing::AssertionResult isNear(Vec2 actual, Vec2 expected, float tolerance = 0.05f);

} // namespace flockbash
