#include "platform/render/PictureDecoder.h"

#include "platform/host/Platform.h"
#include "platform/storage/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace flockbash {

namespace {

int workerCount() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4); }

} // namespace

PictureDecoder::PictureDecoder() {
    // Once, before any thread can race to do it on its first picture.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    for (int i = workerCount(); i > 0; --i)
        threads_.emplace_back([this] {
            work();
            // SDL keeps each thread's last error, and frees it by itself only for threads of its own.
            SDL_TLSCleanup();
        });
}

PictureDecoder::~PictureDecoder() {
    {
        const std::scoped_lock lock(mutex_);
        isStopping_ = true;
        queue_.clear();
    }
    queued_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

Ref<PictureJob> PictureDecoder::decode(PictureFile picture, std::optional<PictureFile> standIn) {
    auto job = std::make_shared<PictureJob>(PictureJob{std::move(picture), std::move(standIn)});
    {
        const std::scoped_lock lock(mutex_);
        queue_.push_back(job);
    }
    queued_.notify_one();
    return job;
}

DecodedPicture PictureDecoder::take(PictureJob& job) {
    std::unique_lock lock(mutex_);
    if (job.state == PictureJob::State::Queued) {
        // The threads skip it now.
        job.state = PictureJob::State::Decoding;
        lock.unlock();
        run(job);
        lock.lock();
        job.state = PictureJob::State::Done;
    } else {
        finished_.wait(lock, [&] { return job.state == PictureJob::State::Done; });
    }
    lock.unlock();
    report(job);
    return std::move(job.result);
}

void PictureDecoder::reportFinished() {
    std::vector<Ref<PictureJob>> finished;
    {
        const std::scoped_lock lock(mutex_);
        if (unreported_.empty())
            return;
        finished.swap(unreported_);
    }
    for (const Ref<PictureJob>& job : finished)
        report(*job);
}

void PictureDecoder::hold(bool isHeld) {
    {
        const std::scoped_lock lock(mutex_);
        isHeld_ = isHeld;
    }
    queued_.notify_all();
}

void PictureDecoder::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        queued_.wait(lock, [&] { return isStopping_ || (!isHeld_ && !queue_.empty()); });
        if (isStopping_)
            return;
        const Ref<PictureJob> job = queue_.front().lock();
        queue_.pop_front();
        if (!job || job->state != PictureJob::State::Queued)
            continue;
        job->state = PictureJob::State::Decoding;
        lock.unlock();
        run(*job);
        lock.lock();
        job->state = PictureJob::State::Done;
        if (!job->failures.empty())
            unreported_.push_back(job);
        finished_.notify_all();
    }
}

void PictureDecoder::run(PictureJob& job) {
    job.result = decodePicture(job.picture);
    if (job.result.pixels) {
        job.standIn.reset();
        return;
    }
    if (!job.standIn) {
        job.failures.emplace_back(job.picture.name, job.result.failure);
        return;
    }
    job.failures.emplace_back(job.picture.name, job.result.failure + ", so the 1x one stands in");
    job.result = decodePicture(*job.standIn);
    if (!job.result.pixels)
        job.failures.emplace_back(job.standIn->name, job.result.failure);
}

void PictureDecoder::report(PictureJob& job) {
    for (const auto& [name, reason] : std::exchange(job.failures, {}))
        reportMissing(name, reason);
}

PictureDecoder& pictureDecoder() { return Platform::current().decoder; }

} // namespace flockbash
