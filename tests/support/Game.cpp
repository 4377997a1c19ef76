/*
 * Drives the simulated game by stepping frames, sending touches and searching the visible nodes.
 * Screens open without the main menu, so prepareLaunch first sets the mode and the sheets they
 * need. Events pile up for counting until forgetEvents clears them, which also turns missing ones
 * into test failures; the destructor does the same for what remains.
 */
#include "support/Game.h"

namespace flockbash {

Game::Game(const SimulationOptions& options) : Simulation(options) {}

Game::~Game() { forgetEvents(); }

void Game::prepareLaunch(PlayMode mode) {
    util().selectedMode = mode;
    for (const char* sheet : {"img_box", "img_sheep", "img_game", "img_item"})
        frameCache().addSheet(sheet);
    // Only a run keeps the main menu's own sheet.
    if (mode == PlayMode::Run)
        frameCache().addSheet("img_main");
    else
        frameCache().removeSheet("img_main");
}

Layer& Game::openBlank() {
    prepareLaunch(PlayMode::Classic);
    auto scene = std::make_shared<Scene>();
    director().runScene(scene);
    return *scene->add(Layer::create());
}

bool Game::waitUntil(const std::function<bool()>& isDone, double limit) {
    // The condition is tested before the deadline, so one that comes true on the last step still
    // counts, and one already true takes no step.
    for (const double deadline = time() + limit; !isDone(); step()) {
        if (time() >= deadline)
            return false;
    }
    return true;
}

bool Game::waitForScene(const std::string& name, double limit) {
    return waitUntil([&] { return sceneName() == name && !director().isFading(); }, limit);
}

std::vector<Node*> Game::showing(const std::string& textOrImage) const {
    std::vector<Node*> nodes = visibleNodes();
    std::erase_if(nodes, [&](const Node* node) {
        const NodeContent content = node->content();
        return node->opacity() == 0 || (content.text != textOrImage && content.image != textOrImage);
    });
    return nodes;
}

void Game::tapOn(const std::string& textOrImage) {
    const std::vector<Node*> nodes = showing(textOrImage);
    if (nodes.empty())
        throw std::runtime_error("nothing on the screen shows \"" + textOrImage + "\"");
    // The list is in draw order, so its last node is drawn over the others.
    tap(*nodes.back());
}

void Game::drag(Vec2 from, Vec2 to) {
    constexpr int moves = 4;
    touch(TouchPhase::Began, 0, from);
    for (int move = 1; move <= moves; ++move) {
        // A drag of -200 goes in four moves of -50, a frame each, so the finger is already at `to`
        // when it lifts.
        touch(TouchPhase::Moved, 0, from + (to - from) * static_cast<float>(move) / moves);
        step();
    }
    touch(TouchPhase::Ended, 0, to);
    step();
}

int Game::count(const std::vector<std::string>& words) const {
    return static_cast<int>(std::ranges::count_if(events, [&](const Event& event) {
        // An event matches if `words` runs out first: {"effect"} matches {"effect",
        // "snd_click.mp3"}, but not the other way round.
        return std::ranges::mismatch(words, event.words).in1 == words.end();
    }));
}

void Game::forgetEvents() {
    for (const Event& event : events) {
        if (event.words.front() == "missing")
            ADD_FAILURE() << "missing: " << event.words.back();
    }
    events.clear();
}

std::string Game::stored(const std::string& key) {
    return flockbash::settings().flushed(key).value_or("null");
}

testing::AssertionResult isNear(Vec2 actual, Vec2 expected, float tolerance) {
    if ((actual - expected).length() <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << testing::PrintToString(actual) << " is not near " << testing::PrintToString(expected);
}

} // namespace flockbash
