#pragma once

#include "platform/Format.h"
#include "run/GameRunScene.h"
#include "support/RunPlayer.h"

namespace flockbash {

/// The run screen, opened by a player who has seen its help and owns `items`.
class RunGame : public Game {
public:
    explicit RunGame(const std::vector<int>& items = {}, SimulationOptions options = {})
        : Game(owning(items, std::move(options))), scene(open<GameRunScene>(PlayMode::Run)),
          state(scene.state()) {}

    GameRunScene& scene;
    const RunState& state;
    /// Never wrong, and a tap in every frame.
    RunPlayer expert{*this, {}};

    /// From READY until the clock runs.
    void start() {
        expert.start();
        ASSERT_TRUE(waitUntil([this] { return !state.isIdle; }, 5.1));
    }
    bool waitForPanel(double limit) {
        return waitUntil([this] { return shows("READY"); }, limit);
    }
    /// For moving the clock or the distance to the very moment that a test is about.
    RunState& rigged() { return const_cast<RunState&>(state); }
    int reports() const { return count({"host", "sendBestRank"}); }

private:
    static SimulationOptions owning(const std::vector<int>& items, SimulationOptions options) {
        options.stored.try_emplace("isRunTutorial", true);
        for (const int item : items)
            options.stored[formatted("haveItem%d", item)] = true;
        return options;
    }
};

} // namespace flockbash
