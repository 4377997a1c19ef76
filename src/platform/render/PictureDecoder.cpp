#include "platform/render/PictureDecoder.h"

#include "platform/Color.h"
#include "platform/host/Platform.h"
#include "platform/storage/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <span>

namespace flockbash {

namespace {

constexpr std::array<unsigned char, 8> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian(std::span<const unsigned char> bytes) {
    std::uint32_t value = 0;
    for (const unsigned char byte : bytes)
        value = value << 8 | byte;
    return value;
}

PictureHeader damaged(const std::string& what) { return {.failure = "it is not a picture: " + what}; }

PictureHeader checked(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0)
        return damaged("its header gives no size");
    if (width > largestPictureSide || height > largestPictureSide)
        return {.failure = "it is too large: " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels, where a texture holds " + std::to_string(largestPictureSide) +
                           " a side"};
    return {.size = PixelSize{static_cast<int>(width), static_cast<int>(height)}};
}

/// The chunk that must come first, right after the signature: its length, "IHDR", width and height.
PictureHeader readPng(std::istream& file) {
    std::array<unsigned char, 16> chunk{};
    if (!file.read(reinterpret_cast<char*>(chunk.data()), chunk.size()))
        return damaged("its header is cut short");
    if (bigEndian(std::span(chunk).first(4)) != 13 ||
        !std::ranges::equal(std::span(chunk).subspan(4, 4), std::string_view("IHDR")))
        return damaged("its header is damaged");
    return checked(bigEndian(std::span(chunk).subspan(8, 4)), bigEndian(std::span(chunk).subspan(12, 4)));
}

/// The size is in the frame header, which follows any number of other segments.
PictureHeader readJpeg(std::istream& file) {
    const auto next = [&] { return file.get(); };
    while (file) {
        int marker = next();
        if (marker == EOF)
            break;
        if (marker != 0xff)
            return damaged("its header is damaged");
        while (marker == 0xff)
            marker = next();
        if (marker == EOF)
            break;
        // Markers that stand alone, with no segment.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue;
        if (marker == 0xd9 || marker == 0xda)
            return damaged("it has no frame header");
        std::array<unsigned char, 7> segment{};
        if (!file.read(reinterpret_cast<char*>(segment.data()), 2))
            break;
        const std::uint32_t length = bigEndian(std::span(segment).first(2));
        if (length < 2)
            return damaged("its header is damaged");
        const bool isFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (!isFrame) {
            file.seekg(length - 2, std::ios::cur);
            continue;
        }
        // Precision, then the height and the width.
        if (length < 7 || !file.read(reinterpret_cast<char*>(segment.data() + 2), 5))
            break;
        return checked(bigEndian(std::span(segment).subspan(5, 2)),
                       bigEndian(std::span(segment).subspan(3, 2)));
    }
    return damaged("its header is cut short");
}

void premultiply(SDL_Surface& picture) {
    for (Color& pixel :
         std::span(static_cast<Color*>(picture.pixels), static_cast<std::size_t>(picture.w) * picture.h))
        pixel = pixel.premultiplied();
}

int workerCount() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4); }

} // namespace

PictureHeader readPictureHeader(const std::filesystem::path& path) {
    if (std::optional<std::string> reason = whyUnreadable(path))
        return {.failure = std::move(reason)};
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, pngSignature.size()> start{};
    file.read(reinterpret_cast<char*>(start.data()), start.size());
    const auto read = static_cast<std::size_t>(file.gcount());
    if (read == start.size() && start == pngSignature)
        return readPng(file);
    if (read >= 2 && start[0] == 0xff && start[1] == 0xd8) {
        file.clear();
        file.seekg(2);
        return readJpeg(file);
    }
    return {};
}

DecodedPicture decodePicture(const std::filesystem::path& path) {
    if (const PictureHeader header = readPictureHeader(path); header.failure)
        return {.failure = *header.failure};
    const SdlHandle<SDL_Surface> loaded(IMG_Load(path.c_str()));
    SdlHandle<SDL_Surface> pixels(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)
                                         : nullptr);
    if (!pixels)
        return {.failure = std::string("it is not a picture: ") + SDL_GetError()};
    // Only a picture of another kind than PNG or JPEG gets this far without its size checked.
    if (const PictureHeader size =
            checked(static_cast<std::uint32_t>(pixels->w), static_cast<std::uint32_t>(pixels->h));
        size.failure)
        return {.failure = *size.failure};
    const bool isOpaque = loaded->format->BytesPerPixel == 3;
    if (!isOpaque)
        premultiply(*pixels);
    return {std::move(pixels), isOpaque, {}};
}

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
    job.result = decodePicture(job.picture.path);
    if (job.result.pixels)
        return;
    if (!job.standIn) {
        job.failures.emplace_back(job.picture.name, job.result.failure);
        return;
    }
    job.failures.emplace_back(job.picture.name, job.result.failure + ", so the 1x one stands in");
    job.result = decodePicture(job.standIn->path);
    if (!job.result.pixels)
        job.failures.emplace_back(job.standIn->name, job.result.failure);
}

void PictureDecoder::report(PictureJob& job) {
    for (const auto& [name, reason] : std::exchange(job.failures, {}))
        reportMissing(name, reason);
}

PictureDecoder& pictureDecoder() { return Platform::current().decoder; }

} // namespace flockbash
