/*
 * Turns lines of text into actions on a running Simulation and answers each with one line of JSON.
 * A line is read, split into words and understood as a whole before anything is done, so a
 * malformed command leaves the game untouched. The answer carries the time, the scene and the
 * events since the last answer, plus whatever the command adds; a failure becomes its "error"
 * entry instead of leaving as an exception. The program's options are parsed here too, but their
 * errors are thrown to the caller.
 */
#include "drive/Script.h"
#include "platform/render/PictureFile.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>
#include <sstream>

namespace flockbash {

namespace {

using Json = nlohmann::ordered_json;

// Accepts a word only if all of it is the number: "12x" is refused, and so is "1.5" for an int,
// where reading stops at the point. Out-of-range values fail through the error code. The
// finiteness test is needed because from_chars also reads "inf" and "nan".
template <class Number>
Number parse(const std::string& word) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() ||
        !std::isfinite(static_cast<double>(value)))
        throw std::invalid_argument("\"" + word + "\" is not a suitable number");
    return value;
}

/// The words of one command, taken from the front.
class Words {
public:
    explicit Words(const std::string& line) : stream_(line) {}

    // Throws at the end of the line instead of returning an empty word, so callers need no check
    // of their own.
    std::string word() {
        std::string word;
        if (!(stream_ >> word))
            throw std::invalid_argument("the command is incomplete");
        return word;
    }
    template <class Number>
    Number count() {
        const auto value = parse<Number>(word());
        if (value < 0)
            throw std::invalid_argument("that number cannot be negative");
        return value;
    }
    // The braces matter: they guarantee that x is read before y, which the arguments of an
    // ordinary call would not.
    Vec2 point() { return {parse<float>(word()), parse<float>(word())}; }
    /// All that is left, spaces included.
    std::string rest() {
        // Taking the first word separately skips the blanks in front and makes an empty rest an
        // error. The trim drops trailing blanks and a carriage return; if nothing else follows,
        // find_last_not_of gives npos, and npos + 1 is 0, so nothing is added.
        std::string text = word();
        std::string more;
        std::getline(stream_, more);
        return text + more.substr(0, more.find_last_not_of(" \t\r") + 1);
    }
    // Has to run before the deed does, so that "tap 1 2 3" is refused without a tap.
    void expectEnd() {
        if (std::string extra; stream_ >> extra)
            throw std::invalid_argument("\"" + extra + "\" is one word too many");
    }

private:
    std::istringstream stream_;
};

// A stream prints up to six significant digits and no trailing zeros, where std::to_string would
// give 1.500000 for 1.5.
std::string shortest(double number) {
    std::ostringstream text;
    text << number;
    return text.str();
}

// Keeps two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
double rounded(double value) { return std::round(value * 100) / 100; }

// Describes a node by the middle and size of its box on screen, not by its position within its
// parent. The parent is null for a root, and the keys added further down appear only where they
// apply.
Json describe(const Node& node) {
    const Rect box = node.screenBox();
    Json entry{{"id", node.id()},
               {"parent", node.parent() ? Json(node.parent()->id()) : Json()},
               {"x", rounded(box.middle().x)},
               {"y", rounded(box.middle().y)},
               {"w", rounded(box.size.width)},
               {"h", rounded(box.size.height)},
               {"opacity", node.opacity()}};
    // Tests whether there is a value, not what it is, so an "enabled" of false is still written.
    const auto addIfAny = [&](const char* key, const auto& value) {
        if (value)
            entry[key] = *value;
    };
    if (!node.name().empty())
        entry["name"] = node.name();
    if (node.tag() != noTag)
        entry["tag"] = node.tag();
    const NodeContent content = node.content();
    addIfAny("image", content.image);
    addIfAny("text", content.text);
    // An image always gets its tint, even plain white; anything else only when it is coloured.
    if (const Color tint = node.tint(); content.image || tint != color::white)
        entry["tint"] = {tint.r, tint.g, tint.b};
    addIfAny("percent", content.percent);
    addIfAny("enabled", content.enabled);
    addIfAny("animation", content.animation);
    return entry;
}

// Hands over the recorded events and empties the list, so an event appears in one answer only.
// Those from "host" get their parameters as one more element. An event needs at least one word, as
// front() is read unchecked.
Json takeEvents(Simulation& game) {
    Json events = Json::array();
    for (const Event& event : game.events) {
        events.push_back(event.words);
        if (event.words.front() == "host")
            events.back().push_back(event.parameters);
    }
    game.events.clear();
    return events;
}

/// Reads a whole command, and returns the deed that carries it out and adds to its answer.
std::function<void(Json&)> understand(Simulation& game, Words& words) {
    static const std::map<std::string, TouchPhase> phases{{"down", TouchPhase::Began},
                                                          {"move", TouchPhase::Moved},
                                                          {"up", TouchPhase::Ended},
                                                          {"cancel", TouchPhase::Cancelled}};
    const std::string command = words.word();
    if (const auto found = phases.find(command); found != phases.end()) {
        const TouchPhase phase = found->second;
        // "down 1 160 240" is finger 1 at (160, 240). A cancel has no point, so coordinates after
        // it are left over and expectEnd refuses them.
        const int id = words.count<int>();
        const Vec2 point = phase == TouchPhase::Cancelled ? Vec2{} : words.point();
        return [&game, phase, id, point](Json&) { game.touch(phase, id, point); };
    }
    // Here and below, the captures read their words while the lambda is being made. A bad number
    // is therefore reported before anything happens, and the deed does not need the Words any
    // more.
    if (command == "wait")
        return [&game, seconds = words.count<double>()](Json&) { game.wait(seconds); };
    if (command == "tap")
        return [&game, point = words.point()](Json&) { game.tap(point); };
    if (command == "back")
        return [&game](Json&) { game.back(); };
    if (command == "background")
        return [&game](Json&) { game.background(); };
    if (command == "foreground")
        return [&game](Json&) { game.foreground(); };
    if (command == "shot")
        return [&game, file = words.rest()](Json&) { game.shot(file); };
    if (command == "get")
        return [key = words.word()](Json& answer) {
            // A stored value is text that is read as JSON, and a key without one gives null. Text
            // that is not JSON throws, which ends up as the answer's error.
            answer["value"] = Json::parse(settings().flushed(key).value_or("null"));
        };
    if (command == "look") {
        return [&game](Json& answer) {
            // The first push creates "nodes", so the key is absent when no node is visible.
            for (const Node* node : game.visibleNodes())
                answer["nodes"].push_back(describe(*node));
        };
    }
    throw std::invalid_argument("there is no command \"" + command + "\"");
}

// Splits at the first equals sign. "gold=250" gives the int 250 and "true" or "false" a bool; any
// other value, an empty one included, fails in parse, and an empty key is refused here.
std::pair<std::string, std::variant<int, bool>> parseSetting(const std::string& assignment) {
    const std::size_t equals = assignment.find('=');
    if (equals == 0 || equals == std::string::npos)
        throw std::invalid_argument("--set takes KEY=VALUE");
    const std::string key = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);
    if (value == "true" || value == "false")
        return {key, value == "true"};
    return {key, parse<int>(value)};
}

/// The answer to a command, with what the command adds to it.
std::string answerWith(Simulation& game, const Json& extras) {
    // Building an answer uses up the events, so it must be done once for each command, after the
    // deed.
    Json answer{{"time", game.time()},
                {"scene", game.sceneName()},
                {"fading", director().isFading()},
                {"events", takeEvents(game)}};
    answer.update(extras);
    // Invalid UTF-8 is replaced instead of throwing. It can come from the script itself, or from
    // an overlong line that is quoted only up to the middle of a character.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

SimulationOptions parseDriveOptions(std::span<const std::string> arguments) {
    SimulationOptions options{.decodesBetweenFrames = true};
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& option = *next++;
        // Moves on to the next argument, so an option may call it only once. It takes whatever
        // follows, even a word that starts with dashes.
        const auto value = [&] {
            if (next == arguments.end())
                throw std::invalid_argument(option + " needs a value");
            return *next++;
        };
        if (option == "--seed") {
            // Read as a wider signed number and then converted, so a negative seed is accepted and
            // wraps round: -1 becomes the largest unsigned value.
            options.seed = static_cast<unsigned>(parse<long long>(value()));
        } else if (option == "--lang") {
            const std::string language = value();
            if (language != "en" && language != "ko" && language != "ja")
                throw std::invalid_argument("--lang takes en, ko or ja");
            options.language = languageOf(language);
        } else if (option == "--settings") {
            options.settingsFile = value();
        } else if (option == "--set") {
            // May be given repeatedly; for the same key the last one counts.
            const auto [key, setting] = parseSetting(value());
            options.stored[key] = setting;
        } else if (option == "--draw") {
            options.drawsEveryFrame = true;
        } else if (option == "--scale") {
            // What the window shows is drawn into a texture, which may be no taller than a picture.
            constexpr float largestScale = largestPictureSide / screenSize.height;
            options.scale = parse<float>(value());
            // Both ends are allowed: at the largest scale the window is exactly as tall as a
            // picture may be.
            if (!(options.scale >= 1 && options.scale <= largestScale))
                throw std::invalid_argument("--scale takes a number from 1 to " + shortest(largestScale) +
                                            ", at which the window is " + std::to_string(largestPictureSide) +
                                            " pixels tall");
        } else {
            throw std::invalid_argument("there is no option " + option);
        }
    }
    return options;
}

std::string runDriveCommand(Simulation& game, const std::string& line) {
    // Has to be an object from the start, because update() in answerWith refuses the null that a
    // default Json holds.
    Json extras = Json::object();
    try {
        // A word cut short at it would be another word: a shot's path another file.
        if (line.find('\0') != std::string::npos)
            throw std::invalid_argument("the line holds a NUL byte");
        Words words(line);
        const auto deed = understand(game, words);
        words.expectEnd();
        deed(extras);
    } catch (const std::exception& error) {
        // Also catches a deed that fails halfway. What it did until then stands, and the answer
        // shows the time and events it led to.
        extras["error"] = error.what();
    }
    return answerWith(game, extras);
}

std::optional<std::string> runNextDriveCommand(Simulation& game, std::istream& script) {
    std::string line;
    // Reads at most one character beyond the limit, which is enough to tell a line of exactly the
    // allowed length from a longer one without storing all of it.
    for (char next; line.size() <= longestCommandLine && script.get(next) && next != '\n';)
        line += next;
    if (line.size() > longestCommandLine) {
        // Skips the remainder of the long line, so that the next call starts on a fresh one
        // instead of taking the tail for a command.
        script.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        constexpr std::size_t quoted = 32;
        return answerWith(game, {{"error", "the line is longer than " + std::to_string(longestCommandLine) +
                                               " bytes: \"" + line.substr(0, quoted) + "…\""}});
    }
    // An empty line is a command, if a bad one; the end of input after a line's end is none.
    if (line.empty() && !script)
        return std::nullopt;
    // A last line without a line end still runs; the call after it finds nothing and returns
    // nullopt.
    return runDriveCommand(game, line);
}

} // namespace flockbash
