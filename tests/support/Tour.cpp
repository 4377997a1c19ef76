/*
 * Chains the players into whole visits: launch the mode, put the help away, play until something
 * ends the game, take the reward and go back. Which player takes over depends on the mode.
 */
#include "support/Tour.h"

#include "platform/Format.h"
#include "support/MainMenu.h"
#include "support/RunPlayer.h"
#include "support/StreamPlayer.h"
#include "support/VersusPlayer.h"

namespace flockbash {

namespace {

void play(Game& game, PlayMode mode, const std::function<bool()>& isDone) {
    if (mode == PlayMode::Run) {
        RunPlayer runner(game, {.hesitation = 50, .blunders = 5});
        runner.start();
        // The result is not looked at, so a run that reaches the limit goes on to the way out as
        // well.
        runner.playUntil(isDone, 600);
        return;
    }
    VersusPlayer player(game, Half::Bottom);
    player.switchComputer();
    player.getReady();
    if (mode == PlayMode::Stream)
        playStreamUntil(game, {Half::Bottom}, isDone);
    else
        playVersusUntil(game, {&player}, isDone);
}

} // namespace

SimulationOptions veteran() {
    SimulationOptions options{.stored = {{"isOpening", true}, {"isTutorial", true}, {"gold", 5000}}};
    for (int kind = starterHeroCount; kind < heroCount; ++kind)
        options.stored[formatted("haveSheep%d", kind)] = true;
    return options;
}

void visitMode(Game& game, PlayMode mode, std::optional<double> patience) {
    launchMode(game, mode);
    game.wait(2.5);
    // The first visit opens the help, which a tap on an empty corner puts away.
    game.tap({600, 10});
    game.wait(0.5);

    const double start = game.time();
    play(game, mode, [&] {
        const double played = game.time() - start;
        // READY also shows before a game begins, so it counts as the end only after 10 seconds.
        return (patience && played > *patience) || game.shows("OK") || (played > 10 && game.shows("READY"));
    });
    if (game.shows("OK")) {
        game.tapOn("OK");
        game.wait(3.5);
    }

    game.back();
    // Going back may ask first, in which case the way out has to be confirmed.
    if (game.shows("img_game_close.png"))
        game.tapOn("img_game_close.png");
    ASSERT_TRUE(game.waitForScene("MainScene"));
}

} // namespace flockbash
