#pragma once

#include "core/GameApplication.h"
#include "platform/audio/Audio.h"
#include "platform/host/Platform.h"
#include "platform/render/Window.h"
#include "platform/storage/Settings.h"

#include <random>
#include <variant>

namespace flockbash {

/// Something the game did that a player would hear or a host would see.
struct Event {
    /// {"effect", file}, {"music", file}, {"analytics", category, action, label}, {"host", message},
    /// {"missing", name} or {"quit"}.
    std::vector<std::string> words;
    /// Of a host message.
    MessageParameters parameters{};

    bool operator==(const Event&) const = default;
};

/// What a listener would find the sound system doing.
struct SoundState {
    std::string music;
    bool isMusicPaused = false;
    bool areEffectsPaused = false;
    float musicVolume = 1;
    float effectsVolume = 1;
    std::map<EffectId, std::string> loopingEffects;
};

struct SimulationOptions {
    /// Fixes every source of chance, the time of day included.
    unsigned seed = 1;
    Language language = Language::English;
    /// Stored before the start.
    std::map<std::string, std::variant<int, bool>> stored{};
    /// Without one the store is in memory.
    std::filesystem::path settingsFile{};
    /// Without one, the assets beside the program.
    std::filesystem::path assetFolder{};
    /// Draws as a display of that many pixels a point does, with the pictures that a window would pick there.
    float scale = 1;
    bool drawsEveryFrame = false;
    /// A frame ends only once every picture queued before it is decoded and reported, so that what it
    /// finds never depends on how fast the decoding threads are: the drive tool's one game for one seed.
    bool decodesBetweenFrames = false;
};

/// The whole game, launched, on a simulated clock, with no display and no sound device.
class Simulation : private Host {
public:
    explicit Simulation(const SimulationOptions& options);
    ~Simulation() override;

    /// One frame.
    void step();
    /// Throws std::invalid_argument, and runs no frame, for more time than the clock can count.
    void wait(double seconds);
    /// Called after every frame, for whoever wants to watch a game that something else is playing.
    std::function<void()> afterStep;
    double time() const { return static_cast<double>(frames_) / 60; }

    /// One touch event; no time passes.
    void touch(TouchPhase phase, int id, Vec2 point = {});
    /// Finger 0 down, one frame, up, one frame.
    void tap(Vec2 point);
    void back();
    void background();
    void foreground();

    /// The class of the running screen; during a fade, that of the incoming one.
    std::string sceneName() const;
    /// The nodes on the screen that are visible with all their ancestors, in draw order.
    std::vector<Node*> visibleNodes() const;
    const SoundState& sound() const;
    /// Everything that has happened since this was last emptied, in order.
    std::vector<Event> events;

    /// Draws the screen, to completion, on a window that is opened off screen when first needed.
    Window& draw();
    void shot(const std::filesystem::path& file) { draw().save(file); }

private:
    class Listener;

    std::filesystem::path assetFolder() const override { return options_.assetFolder; }
    PictureSet pictureSet() const override;
    Language language() const override { return options_.language; }
    Settings& settings() override { return settings_; }
    Audio& audio() override;
    std::int64_t timeOfDay() override;
    std::uint32_t randomDevice() override { return static_cast<std::uint32_t>(randomDevice_()); }
    void log(const std::string& /*tag*/, const std::string& /*line*/) override {}
    void reportMissing(const std::string& name, const std::string& reason) override;
    void receiveMessage(const std::string& message, const MessageParameters& parameters) override;
    void receiveAnalytics(const std::string& category, const std::string& action,
                          const std::string& label) override;
    void quit() override { events.push_back({{"quit"}}); }

    SimulationOptions options_;
    Settings settings_;
    std::mt19937 randomDevice_;
    std::int64_t launchTime_;
    std::int64_t frames_ = 0;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Window> window_;
    Platform platform_{*this};
    std::unique_ptr<GameApplication> application_;
};

} // namespace flockbash
