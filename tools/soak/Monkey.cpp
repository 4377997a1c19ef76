/*
 * Plays a simulated game with random input drawn from a seed, and reports how long it spent in
 * each scene and what went wrong, if anything. play() picks a mood for 5 to 44 simulated seconds,
 * makes moves in it, draws once, and now and then finds its way back to the main menu, as it also
 * does at the end. Moves pass time through rest(), which also checks the game's state and events.
 * A failed check throws, and play() turns that into the report's failure.
 */
#include "soak/Monkey.h"

#include "common/Sheep.h"
#include "core/Util.h"
#include "platform/Format.h"
#include "platform/scene/Menu.h"

namespace flockbash {

namespace {

/// How the monkey behaves for a while. Chances are in thousandths, for each move.
struct Mood {
    // Exclusive: 12 gives rests of 0 to 11 frames. It must be above zero, since below() divides by
    // it.
    int longestRest; // frames between moves
    int fingers;
    // Serves twice: for a finger going down, the chance of a random point instead of a target; for
    // one already down, the chance of a drag or cancel instead of a lift.
    int anywhereChance;
    /// Without some loyalty it would never see the end of a game.
    int leaveChance;
    int backgroundChance;
};

constexpr Mood keen{12, 2, 30, 0, 0};
constexpr Mood frantic{2, 10, 200, 0, 2};
constexpr Mood fickle{20, 10, 250, 60, 10};
constexpr Mood dozy{400, 1, 100, 0, 20};
// Picked evenly, so the repeats are weights: half the picks are keen, a quarter frantic.
constexpr std::array moods{keen, keen, keen, keen, frantic, frantic, fickle, dozy};

/// A button by its picture, anything else by what it shows itself.
std::string looksOf(const Node& node) {
    const auto* item = dynamic_cast<const MenuItem*>(&node);
    const NodeContent content = item && item->normalImage() ? item->normalImage()->content() : node.content();
    return content.image.value_or(content.text.value_or(""));
}

class Monkey {
public:
    // chance_ must be declared before game_, because pastPlayer() draws from it while game_ is
    // being built.
    explicit Monkey(unsigned seed) : chance_(seed), game_(pastPlayer(seed)) {}

    MonkeyReport play(double seconds) {
        try {
            while (game_.time() < seconds) {
                const Mood& mood = moods.at(static_cast<std::size_t>(below(moods.size())));
                for (const double until = game_.time() + 5 + below(40); game_.time() < until;)
                    move(mood);
                game_.draw();
                if (happens(40))
                    findTheMainMenu();
            }
            findTheMainMenu();
        } catch (const std::runtime_error& error) {
            report_.failure =
                formatted("%s, in %s at %.2f s", error.what(), game_.sceneName().c_str(), game_.time());
        }
        return report_;
    }

private:
    int below(std::size_t count) { return static_cast<int>(chance_() % count); }
    bool happens(int thousandths) { return below(1000) < thousandths; }

    SimulationOptions pastPlayer(unsigned seed) {
        SimulationOptions options{.seed = seed, .language = static_cast<Language>(below(3))};
        // Gold is at most 3 * 899 = 2697, and at least one visit in four or so starts with none,
        // as below(4) gives 0.
        options.stored = {
            {"isOpening", happens(800)}, {"isTutorial", happens(700)}, {"gold", below(4) * below(900)}};
        for (int kind = starterHeroCount; kind < heroCount; ++kind)
            options.stored[formatted("haveSheep%d", kind)] = happens(650);
        return options;
    }

    // The finger is drawn from the mood's own count, so fingers 2 to 9 left down by a frantic mood
    // stay down through a keen one, unless findTheMainMenu() cancels them.
    void move(const Mood& mood) {
        const auto finger = static_cast<std::size_t>(below(static_cast<std::size_t>(mood.fingers)));
        if (happens(mood.leaveChance))
            game_.back();
        else if (happens(mood.backgroundChance))
            visitTheBackground();
        else if (game_.sceneName() == "MainScene" && !fingers_[0] && happens(300))
            swipe();
        else if (!fingers_.at(finger))
            touch(TouchPhase::Began, finger, happens(mood.anywhereChance) ? anywhere() : something(mood));
        else if (happens(mood.anywhereChance))
            touch(happens(800) ? TouchPhase::Moved : TouchPhase::Cancelled, finger,
                  *fingers_[finger] + nudge());
        else
            touch(TouchPhase::Ended, finger, *fingers_[finger]);
        rest(below(static_cast<std::size_t>(mood.longestRest)));
    }

    void touch(TouchPhase phase, std::size_t finger, Vec2 point) {
        // Quitting would end the visit early.
        if (phase == TouchPhase::Ended && game_.sceneName() == "MainScene" && util().isDialogOpen &&
            point.x < screenCentre.x)
            phase = TouchPhase::Cancelled;
        // Worked out after the phase may have become Cancelled, so that fingers_ agrees with what
        // the game is told.
        const bool staysDown = phase == TouchPhase::Began || phase == TouchPhase::Moved;
        fingers_.at(finger) = staysDown ? std::optional(point) : std::nullopt;
        game_.touch(phase, static_cast<int>(finger), point);
    }

    void swipe() {
        const Vec2 from{307, 330};
        const Vec2 to = from + Vec2{below(2400) - 1200, 0};
        touch(TouchPhase::Began, 0, from);
        touch(TouchPhase::Moved, 0, to);
        touch(TouchPhase::Ended, 0, to);
    }

    void visitTheBackground() {
        game_.background();
        rest(below(60));
        game_.foreground();
    }

    Vec2 anywhere() { return {below(654) - 20, below(1064) - 20}; }
    // Both axes share one factor: (5, -10) times 3 moves the finger by (15, -30). The furthest is
    // 160 points on an axis.
    Vec2 nudge() { return Vec2{below(41) - 20, below(41) - 20} * static_cast<float>(1 + below(8)); }

    /// A button, a sheep or the tutorial's pointer.
    Vec2 something(const Mood& mood) {
        const bool wantsButton = happens(350);
        std::vector<Vec2> targets;
        for (const Node* node : game_.visibleNodes()) {
            const auto* item = dynamic_cast<const MenuItem*>(node);
            const bool isButton = item && item->isEnabled() && item->normalImage();
            const bool isTarget = wantsButton ? isButton : dynamic_cast<const Sheep*>(node) != nullptr;
            // Comes before the target test, so a sign can be chosen whether a button or a sheep
            // was wanted.
            if (node->name() == "sign" && happens(500))
                return node->screenBox().middle();
            if (isTarget && (mood.leaveChance > 0 || !isTheWayOut(*node)))
                targets.push_back(node->screenBox().middle());
        }
        return targets.empty() ? anywhere() : targets[static_cast<std::size_t>(below(targets.size()))];
    }

    static bool isTheWayOut(const Node& node) {
        return looksOf(node) == "img_game_close.png" || node.screenBox().middle() == screenCentre;
    }

    /// Does what a person would do to get back, whatever state the screen is in.
    void findTheMainMenu() {
        // game_.tap() uses finger 0 without updating fingers_, so every finger has to be up before
        // the taps below.
        for (std::size_t finger = 0; finger < fingers_.size(); ++finger)
            touch(TouchPhase::Cancelled, finger, {});
        // One action an attempt, then 40 frames for it to take effect. Thirty attempts allow at
        // least 20 simulated seconds before giving up.
        for (int attempt = 0; !isAtTheMainMenu(); ++attempt) {
            if (attempt == 30)
                throw std::runtime_error("the screen cannot be left");
            if (util().isDialogOpen)
                tapTopmost("box_yellow.png", 0); // The first button never quits.
            else if (game_.sceneName() == "LogoScene")
                game_.tap(screenCentre);
            else if (!tapTopmost("SKIP") && !tapTopmost("img_game_close.png") && !director().isFading())
                game_.back();
            rest(40);
        }
    }

    bool isAtTheMainMenu() const {
        // During a fade sceneName() already names the incoming scene, so the name alone does not
        // show arrival.
        return game_.sceneName() == "MainScene" && !director().isFading() && !util().isDialogOpen &&
               util().popupCount() == 0 && !scheduler().isPaused() && scheduler().timeScale() == 1;
    }

    bool tapTopmost(const std::string& looks, std::optional<int> tag = std::nullopt) {
        const Node* topmost = nullptr;
        for (const Node* node : game_.visibleNodes()) {
            // Nodes come in draw order, so the last match is the one on top. Without a tag, the
            // node's own is compared with itself and any passes.
            if (looksOf(*node) == looks && node->tag() == tag.value_or(node->tag()))
                topmost = node;
        }
        if (topmost)
            game_.tap(topmost->screenBox().middle());
        return topmost != nullptr;
    }

    // The checks run even for 0 frames, so what a move itself caused is still seen. All the frames
    // are credited to the scene running at the end, even if it changed on the way.
    void rest(int frames) {
        for (int frame = 0; frame < frames; ++frame)
            game_.step();
        report_.seconds[game_.sceneName()] += frames / 60.0;
        if (util().gold < 0)
            throw std::runtime_error("the gold is negative");
        for (const Event& event : game_.events) {
            if (event.words.front() == "missing" || event.words.front() == "quit")
                throw std::runtime_error(event.words.front() + " " + event.words.back());
        }
        game_.events.clear();
    }

    std::mt19937 chance_;
    Simulation game_;
    /// Where each finger that is down is.
    std::array<std::optional<Vec2>, 10> fingers_;
    MonkeyReport report_;
};

} // namespace

MonkeyReport runMonkey(unsigned seed, double seconds) { return Monkey(seed).play(seconds); }

} // namespace flockbash
