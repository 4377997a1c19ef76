#pragma once

#include "platform/Ref.h"
#include "platform/render/PictureFile.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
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

    enum class State { Queued, Decoding, Done };
    /// Guarded by the decoder's lock.
    State state = State::Queued;
    DecodedPicture result;
    /// Names and reasons, for the host.
    std::vector<std::pair<std::string, std::string>> failures;
};

/// The threads that decode pictures. The platform owns one: it starts them, and stops them when it goes.
class PictureDecoder {
public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Queues a picture. Once whoever asked has dropped the job, it is skipped.
    Ref<PictureJob> decode(PictureFile picture, std::optional<PictureFile> standIn = std::nullopt);
    /// On the frame thread: the job's pixels, once it is done, with its failures reported. A job that no
    /// thread has started yet is decoded here rather than behind the others.
    DecodedPicture take(PictureJob& job);
    /// On the frame thread, every frame: reports the failures of the jobs finished since, whether or not
    /// anyone takes their pixels.
    void reportFinished();

    /// While held, the threads start no new job, so that a test can draw what is not yet decoded.
    void hold(bool isHeld);

private:
    void work();
    static void run(PictureJob& job);
    static void report(PictureJob& job);

    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<std::weak_ptr<PictureJob>> queue_;
    /// Done, with failures not yet reported.
    std::vector<Ref<PictureJob>> unreported_;
    bool isHeld_ = false;
    bool isStopping_ = false;
    std::vector<std::thread> threads_;
};

PictureDecoder& pictureDecoder();

} // namespace flockbash
