#include "platform/render/PictureDecoder.h"

#include "platform/host/Platform.h"
#include "platform/storage/Assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <mutex>
#include <system_error>

namespace flockbash {

int usableProcessors() {
    cpu_set_t processors;
    if (sched_getaffinity(0, sizeof processors, &processors) == 0)
        return CPU_COUNT(&processors);
    return static_cast<int>(std::thread::hardware_concurrency());
}

int decodingThreadsFor(int processors) { return std::clamp(processors - 1, 1, 4); }

struct PictureDecoder::Shared {
    explicit Shared(DecoderLimits limits) : limits(std::move(limits)) {}

    /// The next job that may be started, once those that nobody waits for or that are started are dropped.
    Ref<PictureJob> next() {
        while (!queue.empty()) {
            if (Ref<PictureJob> job = queue.front().lock(); job && job->state == PictureJob::State::Queued)
                return job;
            queue.pop_front();
        }
        return nullptr;
    }
    bool fits(const PictureJob& job) const {
        return pixelsDecoding == 0 || pixelsDecoding + job.pixels <= limits.pixelBudget;
    }
    bool mayWork() const { return !isHeld && (!isBetweenFramesOnly || isFinishing); }

    /// These four with the lock held.
    void begin(PictureJob& job) {
        job.state = PictureJob::State::Decoding;
        job.startedAt = std::chrono::steady_clock::now();
        job.isCountedInBudget = true;
        pixelsDecoding += job.pixels;
        decoding.push_back(&job);
    }
    void end(PictureJob& job) {
        job.state = PictureJob::State::Done;
        forget(job);
        finished.notify_all();
        // There may be room for the next.
        queued.notify_all();
    }
    /// Reports nothing: whoever gives up says so.
    void abandon(PictureJob& job) {
        job.isAbandoned = true;
        // It is stuck before it has any pixels, and must not hold up the rest.
        forget(job);
        queued.notify_all();
    }
    void forget(PictureJob& job) {
        if (std::exchange(job.isCountedInBudget, false))
            pixelsDecoding -= job.pixels;
        std::erase(decoding, &job);
    }

    /// Without the lock.
    void run(PictureJob& job) const {
        try {
            job.result = limits.decode(job.picture);
            if (job.result.pixels) {
                job.standIn.reset();
                return;
            }
            if (!job.standIn) {
                job.failures.emplace_back(job.picture.name, job.result.failure);
                return;
            }
            job.failures.emplace_back(job.picture.name, job.result.failure + ", so the 1x one stands in");
            job.result = limits.decode(*job.standIn);
            if (!job.result.pixels)
                job.failures.emplace_back(job.standIn->name, job.result.failure);
        } catch (const std::exception& error) {
            job.result = {.failure = std::string("it cannot be decoded: ") + error.what()};
            job.failures = {{job.picture.name, job.result.failure}};
        }
    }

    /// Decodes `job`, which was next in the queue, on this thread; returns with the lock held again.
    void decodeHere(std::unique_lock<std::mutex>& lock, const Ref<PictureJob>& job) {
        begin(*job);
        lock.unlock();
        run(*job);
        lock.lock();
        if (!job->isAbandoned && !job->failures.empty())
            unreported.push_back(job);
        end(*job);
    }

    void work() {
        std::unique_lock lock(mutex);
        while (true) {
            Ref<PictureJob> job;
            queued.wait(lock, [&] {
                if (isStopping)
                    return true;
                job = mayWork() ? next() : nullptr;
                return job && fits(*job);
            });
            if (isStopping)
                break;
            queue.pop_front();
            decodeHere(lock, job);
        }
    }

    void leave() {
        const std::scoped_lock lock(mutex);
        --threadsRunning;
        finished.notify_all();
    }

    const DecoderLimits limits;
    std::mutex mutex;
    /// Something that a thread may start, or the end.
    std::condition_variable queued;
    /// A job done, or a thread gone.
    std::condition_variable finished;
    std::deque<std::weak_ptr<PictureJob>> queue;
    /// Started, not done and not given up on; each is held by whoever decodes it.
    std::vector<PictureJob*> decoding;
    /// Done, with failures not yet reported.
    std::vector<Ref<PictureJob>> unreported;
    std::int64_t pixelsDecoding = 0;
    std::uint64_t jobsQueued = 0;
    int threadsRunning = 0;
    bool isHeld = false;
    bool isStopping = false;
    bool isBetweenFramesOnly = false;
    bool isFinishing = false;
};

namespace {

std::string givenUp(std::chrono::milliseconds waited) {
    return "it is still not read after " + std::to_string(waited.count() / 1000) + " s, so it is left out";
}

} // namespace

PictureDecoder::PictureDecoder(DecoderLimits limits) : shared_(std::make_shared<Shared>(std::move(limits))) {
    // Once, before any thread can race to do it on its first picture.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

PictureDecoder::~PictureDecoder() {
    Shared& shared = *shared_;
    std::unique_lock lock(shared.mutex);
    shared.isStopping = true;
    shared.queue.clear();
    shared.queued.notify_all();
    const bool haveEnded =
        shared.finished.wait_for(lock, shared.limits.longestStop, [&] { return shared.threadsRunning == 0; });
    lock.unlock();
    // One stuck in a read holds only the shared state, and the process may end with it still waiting.
    for (std::thread& thread : threads_)
        haveEnded ? thread.join() : thread.detach();
}

void PictureDecoder::startThreads() {
    if (std::exchange(hasStarted_, true))
        return;
    // SDL sets these up on first use, unguarded: here, before any thread can race on them.
    SDL_SIMDGetAlignment();
    SDL_GetError();
    // SDL shares one description of each pixel format among the surfaces of that format, and counts and
    // frees it unguarded: those that decoding makes are made here, before any thread, and kept.
    for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB24,
                                SDL_PIXELFORMAT_BGR24, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888})
        SDL_AllocFormat(format);
    const int wanted = shared_->limits.threads;
    threads_.reserve(static_cast<std::size_t>(std::max(wanted, 0)));
    for (int started = 0; started < wanted; ++started) {
        {
            const std::scoped_lock lock(shared_->mutex);
            ++shared_->threadsRunning;
        }
        try {
            threads_.push_back(shared_->limits.startThread([shared = shared_] {
                shared->work();
                // SDL keeps each thread's last error, and frees it by itself only for threads of its own.
                SDL_TLSCleanup();
                shared->leave();
            }));
        } catch (const std::system_error& error) {
            shared_->leave();
            std::cerr << (started == 0
                              ? std::string("pictures are decoded on the frame thread: no thread can")
                              : "pictures are decoded on " + std::to_string(started) + " of " +
                                    std::to_string(wanted) + " threads: no more can") +
                             " be started: " + error.code().message() + '\n';
            return;
        }
    }
}

Ref<PictureJob> PictureDecoder::decode(PictureFile picture, std::optional<PictureFile> standIn) {
    startThreads();
    const PixelSize size = picture.header.size.value_or(PixelSize{});
    auto job = std::make_shared<PictureJob>(PictureJob{
        .picture = std::move(picture),
        .standIn = std::move(standIn),
        .pixels = static_cast<std::int64_t>(size.width) * size.height,
    });
    {
        const std::scoped_lock lock(shared_->mutex);
        job->number = shared_->jobsQueued++;
        shared_->queue.push_back(job);
    }
    shared_->queued.notify_one();
    return job;
}

DecodedPicture PictureDecoder::take(PictureJob& job) {
    Shared& shared = *shared_;
    const std::chrono::milliseconds longest = shared.limits.longestDecode;
    std::unique_lock lock(shared.mutex);
    if (job.state == PictureJob::State::Queued) {
        // Once there is room for it, or it has waited too long for the others.
        shared.finished.wait_for(lock, longest,
                                 [&] { return job.state != PictureJob::State::Queued || shared.fits(job); });
        if (job.state == PictureJob::State::Queued) {
            // The threads skip it now.
            shared.begin(job);
            lock.unlock();
            shared.run(job);
            lock.lock();
            shared.end(job);
        }
    }
    if (!job.isAbandoned && !shared.finished.wait_until(lock, job.startedAt + longest, [&] {
            return job.state == PictureJob::State::Done;
        })) {
        shared.abandon(job);
        lock.unlock();
        reportMissing(job.picture.name, givenUp(longest));
        return {.failure = givenUp(longest)};
    }
    if (job.isAbandoned)
        return {.failure = givenUp(longest)};
    lock.unlock();
    report(job);
    return std::move(job.result);
}

void PictureDecoder::reportFinished() {
    std::vector<Ref<PictureJob>> finished;
    {
        const std::scoped_lock lock(shared_->mutex);
        if (shared_->unreported.empty())
            return;
        finished.swap(shared_->unreported);
    }
    for (const Ref<PictureJob>& job : finished)
        report(*job);
}

void PictureDecoder::decodeOnlyBetweenFrames(bool isSet) {
    const std::scoped_lock lock(shared_->mutex);
    shared_->isBetweenFramesOnly = isSet;
}

void PictureDecoder::finishQueued() {
    startThreads();
    Shared& shared = *shared_;
    const std::chrono::milliseconds longest = shared.limits.longestDecode;
    // Named as they are given up on, while whoever decodes them must still hold them.
    std::vector<std::string> givenUpOn;
    std::unique_lock lock(shared.mutex);
    shared.isFinishing = true;
    shared.queued.notify_all();
    while (true) {
        const Ref<PictureJob> job = shared.next();
        if (job && shared.fits(*job)) {
            // This thread lends a hand.
            shared.queue.pop_front();
            shared.decodeHere(lock, job);
            continue;
        }
        if (!job && shared.decoding.empty())
            break;
        auto deadline = std::chrono::steady_clock::now() + longest;
        for (const PictureJob* decoding : shared.decoding)
            deadline = std::min(deadline, decoding->startedAt + longest);
        shared.finished.wait_until(lock, deadline);
        const auto now = std::chrono::steady_clock::now();
        for (PictureJob* decoding : std::vector(shared.decoding)) {
            if (decoding->startedAt + longest <= now) {
                shared.abandon(*decoding);
                givenUpOn.push_back(decoding->picture.name);
            }
        }
    }
    shared.isFinishing = false;
    std::vector<Ref<PictureJob>> finished;
    finished.swap(shared.unreported);
    lock.unlock();
    for (const std::string& name : givenUpOn)
        reportMissing(name, givenUp(longest));
    std::ranges::sort(finished, {}, &PictureJob::number);
    for (const Ref<PictureJob>& job : finished)
        report(*job);
}

void PictureDecoder::hold(bool isHeld) {
    {
        const std::scoped_lock lock(shared_->mutex);
        shared_->isHeld = isHeld;
    }
    shared_->queued.notify_all();
}

int PictureDecoder::threadsRunning() const {
    const std::scoped_lock lock(shared_->mutex);
    return shared_->threadsRunning;
}

void PictureDecoder::report(PictureJob& job) {
    for (const auto& [name, reason] : std::exchange(job.failures, {}))
        reportMissing(name, reason);
}

PictureDecoder& pictureDecoder() { return Platform::current().decoder; }

} // namespace flockbash
