#pragma once

#include "platform/Ref.h"
#include "platform/render/PictureFile.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Pictures are decoded on a few threads of the platform's own, so that a screen can be built, and its
// first frames drawn, while the pixels of what it shows later are still on their way. Those threads
// touch no node, texture or service: they decode bytes that the frame thread has read into a job, and the
// frame thread takes the pixels, and reports what failed, when it collects the job.

namespace flockbash {

/// A picture on its way. Whoever decodes it owns it until it is done; then only the frame thread reads it.
struct PictureJob {
    /// Its header's size is the size of the pixels it gives.
    PictureFile picture;
    /// Decoded instead if `picture` fails.
    std::optional<PictureFile> standIn;
    /// As its header tells, and so what decoding it costs.
    std::int64_t pixels = 0;
    /// Its place in the order of queuing.
    std::uint64_t number = 0;

    enum class State { Queued, Decoding, Done };
    /// These four are guarded by the decoder's lock.
    State state = State::Queued;
    std::chrono::steady_clock::time_point startedAt{};
    /// Given up on while it was still decoding: whoever decodes it drops what it makes.
    bool isAbandoned = false;
    bool isCountedInBudget = false;

    DecodedPicture result;
    /// Names and reasons, for the host.
    std::vector<std::pair<std::string, std::string>> failures;
};

/// The processors that this process may run on, as its affinity mask counts them.
int usableProcessors();
/// One processor is left to the frame thread, and more than four threads gain nothing.
int decodingThreadsFor(int processors);

/// What the decoder may use, and how long it waits for what it cannot control.
struct DecoderLimits {
    /// Started once the first picture is queued. With none, pictures are decoded on the frame thread.
    int threads = decodingThreadsFor(usableProcessors());
    /// Pixels being decoded at once. An 8192 x 8192 picture costs about 600 MB while it decodes, so a
    /// screen of damaged pictures is decoded a few at a time; one larger than this is decoded alone.
    std::int64_t pixelBudget = std::int64_t{32} << 20;
    /// For a picture that a frame needs, from when it started: one stuck in a read past this is given
    /// up on, with a line.
    std::chrono::milliseconds longestDecode{20'000};
    /// For the threads when the decoder goes. Those still busy then are left to end with the process.
    std::chrono::milliseconds longestStop{2'000};
    /// Safe on any thread. Throws nothing that is not a std::exception.
    std::function<DecodedPicture(PictureFile&)> decode = decodePicture;
    /// Throws std::system_error when the system has no thread to give.
    std::function<std::thread(std::function<void()>)> startThread = [](std::function<void()> body) {
        return std::thread(std::move(body));
    };
};

/// The threads that decode pictures. The platform owns one: it starts them when the first picture is
/// queued, and stops them when it goes.
class PictureDecoder {
public:
    explicit PictureDecoder(DecoderLimits limits = {});
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Queues a picture, of the size its header gives. Once whoever asked has dropped the job, it is skipped.
    Ref<PictureJob> decode(PictureFile picture, std::optional<PictureFile> standIn = std::nullopt);
    /// On the frame thread: the job's pixels, once it is done, with its failures reported. A job that no
    /// thread has started yet is decoded here rather than behind the others; one that a thread is stuck
    /// on for longer than the limit is given up on, with a line.
    DecodedPicture take(PictureJob& job);
    /// On the frame thread, every frame: reports the failures of the jobs finished since, whether or not
    /// anyone takes their pixels.
    void reportFinished();

    /// While set, the threads decode only in finishQueued(), so that what a frame finds never depends on
    /// how fast they are.
    void decodeOnlyBetweenFrames(bool isSet);
    /// On the frame thread: decodes every job queued so far, on the threads and on this one, and reports
    /// their failures in the order they were queued.
    void finishQueued();

    /// While held, the threads start no new job, so that a test can draw what is not yet decoded.
    void hold(bool isHeld);
    /// Those started so far.
    int threadCount() const { return static_cast<int>(threads_.size()); }
    /// Those that its end waits for: started, and not yet gone.
    int threadsRunning() const;

private:
    struct Shared;

    void startThreads();
    static void report(PictureJob& job);

    /// Outlives the decoder while a thread that was left to end by itself still holds it.
    std::shared_ptr<Shared> shared_;
    bool hasStarted_ = false;
    std::vector<std::thread> threads_;
};

PictureDecoder& pictureDecoder();

} // namespace flockbash
