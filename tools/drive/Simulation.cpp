/*
 * Runs the game on a clock that moves only in step(), 60 frames to the second, and acts as its
 * host. The constructor prepares settings, random numbers and sound, then launches the
 * application; callers send input and step the game so that it can respond. Sounds, messages,
 * analytics and missing files all land in the one events vector, which keeps the order between
 * them. SoundState instead holds what is playing now, and the window is opened at the first
 * drawing.
 */
#include "drive/Simulation.h"

#include "platform/storage/Assets.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <stdexcept>

#ifdef __SANITIZE_ADDRESS__
// Unloading the graphics driver would orphan its globals, and the leak checker would blame us for them.
extern "C" int dlclose(void* /*library*/) { return 0; }
#endif

namespace flockbash {

namespace {

SimulationOptions withAssetFolder(SimulationOptions options) {
    if (options.assetFolder.empty())
        options.assetFolder = assetsBesideProgram();
    return options;
}

Settings openSettings(const SimulationOptions& options) {
    Settings store = options.settingsFile.empty() ? Settings() : Settings(options.settingsFile);
    // These win over what the settings file holds under the same keys.
    for (const auto& [key, value] : options.stored) {
        if (const bool* flag = std::get_if<bool>(&value))
            store.setBool(key, *flag);
        else
            store.setInt(key, std::get<int>(value));
    }
    store.flush();
    return store;
}

// Goes depth first, a node before its children. A hidden node ends its branch, so a visible child
// of a hidden parent is left out.
void collectVisible(Node& node, std::vector<Node*>& found) {
    if (!node.isVisible())
        return;
    found.push_back(&node);
    for (const Ref<Node>& child : node.children())
        collectVisible(*child, found);
}

} // namespace

/// Stands in for the sound device, and writes down what it hears.
class Simulation::Listener : public Audio {
public:
    explicit Listener(std::vector<Event>& events) : events_(events) {}

    SoundState state;

    EffectId playEffect(const std::string& file, bool loop) override {
        const EffectId id = Audio::playEffect(file, loop);
        hear("effect", file);
        // Only loops are kept, under the id that the base class gave out. An effect that plays
        // once is just an event, and stopping its id erases nothing.
        if (loop)
            state.loopingEffects[id] = file;
        return id;
    }
    void stopEffect(EffectId id) override { state.loopingEffects.erase(id); }
    void stopAllEffects() override {
        state.loopingEffects.clear();
        state.areEffectsPaused = false;
    }
    void pauseAllEffects() override { state.areEffectsPaused = true; }
    void resumeAllEffects() override { state.areEffectsPaused = false; }

    void playMusic(const std::string& file) override {
        hear("music", file);
        state.music = file;
        state.isMusicPaused = false;
    }
    void stopMusic() override { state.music.clear(); }
    void pauseMusic() override { state.isMusicPaused = true; }
    void resumeMusic() override { state.isMusicPaused = false; }

    void setEffectsVolume(float volume) override { state.effectsVolume = volume; }
    void setMusicVolume(float volume) override { state.musicVolume = volume; }

private:
    void hear(const std::string& kind, const std::string& file) {
        events_.push_back({{kind, file}});
        // With an error code, exists() returns false instead of throwing, and leaves the code
        // empty for a file that is merely absent. Each file is looked up once, however often it
        // plays. The qualified name picks the free function over Simulation's own reportMissing().
        std::error_code error;
        if (checked_.insert(file).second && !std::filesystem::exists(assetPath(file), error))
            flockbash::reportMissing(file, error ? "it cannot be read: " + error.message()
                                                 : "there is no such sound");
    }

    std::vector<Event>& events_;
    std::set<std::string> checked_;
};

// Members are set in the header's order: the seeded generator comes before the launch time, which
// is its first draw, and platform_ before application_. The launch waits for the body, when every
// member is ready to serve calls through Host.
Simulation::Simulation(const SimulationOptions& options)
    : options_(withAssetFolder(options)), settings_(openSettings(options)), randomDevice_(options.seed),
      launchTime_(static_cast<std::int64_t>(randomDevice_())), listener_(std::make_unique<Listener>(events)),
      application_(GameApplication::start()) {
    pictureDecoder().decodeOnlyBetweenFrames(options_.decodesBetweenFrames);
    application_->launch();
}

// Defined here because unique_ptr needs the whole Listener to destroy it.
Simulation::~Simulation() = default;

void Simulation::step() {
    // Counted first, so timeOfDay() is a second further on during the 60th step, not after it.
    // afterStep comes last, to see the frame with its pictures decoded and any drawing done.
    ++frames_;
    director().step();
    if (options_.decodesBetweenFrames)
        pictureDecoder().finishQueued();
    if (options_.drawsEveryFrame && director().isAnimating())
        draw();
    if (afterStep)
        afterStep();
}

void Simulation::wait(double seconds) {
    // The clock counts frames in 64 bits; past that, rounding to a count of frames means nothing.
    const double frames = std::round(seconds * 60);
    // The negated comparison refuses NaN too, and taking frames_ off the limit keeps the count
    // from overflowing. Half a second gives 30 frames; 0.008 s is 0.48 of a frame and rounds to
    // none.
    if (!(frames < static_cast<double>(std::numeric_limits<std::int64_t>::max() - frames_)))
        throw std::invalid_argument("that is longer than the clock can count");
    for (auto left = static_cast<std::int64_t>(frames); left > 0; --left)
        step();
}

void Simulation::touch(TouchPhase phase, int id, Vec2 point) {
    const Touch touch{id, point};
    director().input().touch(phase, {&touch, 1});
}

void Simulation::tap(Vec2 point) {
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        touch(phase, 0, point);
        step();
    }
}

void Simulation::back() { director().input().keyReleased(Key::Back); }
void Simulation::background() { application_->enterBackground(); }
void Simulation::foreground() { application_->enterForeground(); }

std::string Simulation::sceneName() const { return director().scene()->name(); }

std::vector<Node*> Simulation::visibleNodes() const {
    std::vector<Node*> found;
    collectVisible(*director().shownScene(), found);
    return found;
}

const SoundState& Simulation::sound() const { return listener_->state; }

Window& Simulation::draw() {
    if (!window_)
        window_ = Window::offScreen(options_.scale);
    director().draw(window_->canvas());
    window_->waitUntilDrawn();
    return *window_;
}

PictureSet Simulation::pictureSet() const {
    const Size pixels{screenSize.width * options_.scale, screenSize.height * options_.scale};
    return pictureSetFor(pixels, pixels);
}

Audio& Simulation::audio() { return *listener_; }
// Whole seconds, by integer division: 119 frames add 1, 120 add 2.
std::int64_t Simulation::timeOfDay() { return launchTime_ + frames_ / 60; }

void Simulation::reportMissing(const std::string& name, const std::string& reason) {
    // In one piece, so that what a library writes from a decoding thread cannot land inside the line.
    std::cerr << "missing " + name + ": " + reason + '\n';
    events.push_back({{"missing", name}});
}

void Simulation::receiveMessage(const std::string& message, const MessageParameters& parameters) {
    events.push_back({{"host", message}, parameters});
}

void Simulation::receiveAnalytics(const std::string& category, const std::string& action,
                                  const std::string& label) {
    events.push_back({{"analytics", category, action, label}});
}

} // namespace flockbash
