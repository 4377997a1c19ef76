#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

FileBytes readWholeFile(const std::filesystem::path& file, std::uintmax_t largest) {
    int descriptor = -1;
    do
        descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return systemError(errno);
    FileBytes read;
    struct stat status {};
    if (fstat(descriptor, &status) != 0)
        read = systemError(errno);
    else if (!S_ISREG(status.st_mode))
        read.failure = notAFile(status.st_mode);
    else if (static_cast<std::uintmax_t>(status.st_size) > largest)
        read.failure = tooLarge(static_cast<std::uintmax_t>(status.st_size), largest);
    else
        read.bytes.reserve(static_cast<std::size_t>(status.st_size));
    // One byte past the bound tells a file that has grown.
    for (char buffer[1 << 16]; read.isWhole();) {
        const std::uintmax_t room = largest + 1 - read.bytes.size();
        const ssize_t count = ::read(descriptor, buffer, room < sizeof buffer ? room : sizeof buffer);
        if (count > 0)
            read.bytes.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0)
            break;
        else if (errno != EINTR)
            read = systemError(errno);
        if (read.isWhole() && read.bytes.size() > largest)
            read.failure = tooLarge(read.bytes.size(), largest);
    }
    close(descriptor);
    if (!read.isWhole())
        read.bytes.clear();
    return read;
}

} // namespace flockbash
