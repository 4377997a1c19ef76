#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace flockbash {

namespace {

FileBytes systemError(int error) { return {.failure = std::strerror(error), .error = error}; }

std::string tooLarge(std::uintmax_t size, std::uintmax_t largest) {
    return "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(largest) +
           " it may";
}

} // namespace

std::string notAFile(unsigned mode) {
    if (S_ISDIR(mode))
        return "it is a directory, not a file";
    if (S_ISFIFO(mode))
        return "it is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a file";
    return "it is not a regular file";
}

namespace {

/// The file opened, without blocking, and checked on its descriptor: a regular file within the bound.
Descriptor openChecked(const std::filesystem::path& file, std::uintmax_t largest, FileBytes& read) {
    int opened = -1;
    do
        opened = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (opened < 0 && errno == EINTR);
    if (opened < 0) {
        read = systemError(errno);
        return {};
    }
    Descriptor descriptor(opened);
    struct stat status {};
    if (fstat(descriptor.get(), &status) != 0)
        read = systemError(errno);
    else if (!S_ISREG(status.st_mode))
        read.failure = notAFile(status.st_mode);
    else if (static_cast<std::uintmax_t>(status.st_size) > largest)
        read.failure = tooLarge(static_cast<std::uintmax_t>(status.st_size), largest);
    else
        read.bytes.reserve(static_cast<std::size_t>(status.st_size));
    return descriptor;
}

/// Reads on until the end of the file or `until` bytes in all, whichever comes first. Whether it came to
/// the end.
bool readOn(const Descriptor& descriptor, std::uintmax_t largest, std::uintmax_t until, FileBytes& read) {
    // One byte past the bound tells a file that has grown.
    until = std::min(until, largest + 1);
    for (char buffer[1 << 16]; read.isWhole() && read.bytes.size() < until;) {
        const std::uintmax_t room = until - read.bytes.size();
        const ssize_t count = ::read(descriptor.get(), buffer, room < sizeof buffer ? room : sizeof buffer);
        if (count > 0)
            read.bytes.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0)
            return true;
        else if (errno != EINTR)
            read = systemError(errno);
        if (read.isWhole() && read.bytes.size() > largest)
            read.failure = tooLarge(read.bytes.size(), largest);
    }
    return !read.isWhole();
}

} // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        reset();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

void Descriptor::reset() {
    if (descriptor_ >= 0)
        close(std::exchange(descriptor_, -1));
}

FileBytes readWholeFile(const std::filesystem::path& file, std::uintmax_t largest) {
    FileBytes read;
    const Descriptor descriptor = openChecked(file, largest, read);
    if (descriptor)
        readOn(descriptor, largest, largest + 1, read);
    if (!read.isWhole())
        read.bytes.clear();
    return read;
}

FileStart readFileStart(const std::filesystem::path& file, std::uintmax_t largest, std::size_t count) {
    FileStart opened{.largest = largest};
    Descriptor descriptor = openChecked(file, largest, opened.start);
    if (descriptor && !readOn(descriptor, largest, count, opened.start))
        opened.rest = std::move(descriptor);
    if (!opened.start.isWhole())
        opened.start.bytes.clear();
    return opened;
}

FileBytes readRest(FileStart& file) {
    FileBytes read = std::exchange(file.start, {});
    if (file.rest && read.isWhole())
        readOn(file.rest, file.largest, file.largest + 1, read);
    file.rest.reset();
    if (!read.isWhole())
        read.bytes.clear();
    return read;
}

} // namespace flockbash
