/*
 * Checks how prepareProcess treats standard streams and fatal writes by running it in forked
 * children, so that closed streams, lowered limits and a death by signal stay out of the test
 * program. Each child reports through its exit code, 0 for success and another number for the step
 * that failed. The parent compares the raw wait status with 0 and prints it as both exit code and
 * signal when it differs.
 */
#include "platform/host/Process.h"

#include "support/TempFolder.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <set>

namespace flockbash {
namespace {

/// Runs `body` in a child process, and gives how it ended, as waitpid tells it.
int statusOfChild(const std::function<int()>& body) {
    // The child leaves by _exit, so it neither returns into the test runner nor flushes output
    // buffers copied from the parent.
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    // A failed waitpid leaves -1 here, which no caller takes for success.
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

bool isDevNull(int descriptor) {
    struct stat opened {};
    struct stat devNull {};
    // A closed descriptor fails fstat and so gives false.
    return fstat(descriptor, &opened) == 0 && stat("/dev/null", &devNull) == 0 && S_ISCHR(opened.st_mode) &&
           opened.st_rdev == devNull.st_rdev;
}

TEST(TheProcess, StartsWithEveryClosedStandardStreamOnDevNullAndLeavesTheOthers) {
    for (const std::set<int>& closed : {std::set<int>{0}, {1}, {2}, {1, 2}, {0, 1, 2}}) {
        const int status = statusOfChild([&] {
            int pipeEnds[2];
            if (pipe(pipeEnds) != 0)
                return 10;
            // Whatever stays open is a pipe, as a launcher might leave it.
            for (int stream = 0; stream < 3; ++stream)
                if (closed.contains(stream) ? close(stream) != 0 : dup2(pipeEnds[1], stream) != stream)
                    return 11;
            close(pipeEnds[0]);
            close(pipeEnds[1]);

            prepareProcess(QuitSignals::AsQuitEvent);
            // An exit code of 21 means that stream 1 is wrong. The open below gets the lowest free
            // number, so one above 2 shows that all three places are taken.
            for (int stream = 0; stream < 3; ++stream)
                if (isDevNull(stream) != closed.contains(stream))
                    return 20 + stream;
            // A file opened now takes none of their places.
            return open("/dev/zero", O_RDONLY) > STDERR_FILENO ? 0 : 30;
        });
        std::string streams;
        for (const int stream : closed)
            streams += std::to_string(stream) + " ";
        EXPECT_EQ(status, 0) << "closed " << streams << ": " << WEXITSTATUS(status) << " or signal "
                             << WTERMSIG(status);
    }
}

TEST(TheProcess, FailsAWriteThatWouldEndItInPlaceOfEnding) {
    const TempFolder folder;
    const std::string file = folder / "big";
    const struct {
        const char* what;
        /// Gives a descriptor that the write fails on, or -1.
        std::function<int()> open;
        int error;
    } cases[] = {
        {"beyond the file-size limit",
         [&] {
             // The ten bytes fill the file exactly to the limit. With room left, the later write
             // of 100 would succeed in part instead of failing.
             const rlimit limit{10, 10};
             const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
             const std::string text(10, 'x');
             return descriptor >= 0 && setrlimit(RLIMIT_FSIZE, &limit) == 0 &&
                            write(descriptor, text.data(), text.size()) == 10
                        ? descriptor
                        : -1;
         },
         EFBIG},
        {"to a pipe whose reader has gone",
         [] {
             int ends[2];
             return pipe(ends) == 0 && close(ends[0]) == 0 ? ends[1] : -1;
         },
         EPIPE},
    };
    for (const auto& [what, open, error] : cases) {
        const int status = statusOfChild([&] {
            prepareProcess(QuitSignals::AsQuitEvent);
            const int descriptor = open();
            if (descriptor < 0)
                return 10;
            const std::string text(100, 'x');
            // By default SIGXFSZ or SIGPIPE would end the child in this write, and the status
            // would hold the signal.
            return write(descriptor, text.data(), text.size()) == -1 && errno == error ? 0 : 11;
        });
        EXPECT_EQ(status, 0) << what << ": " << WEXITSTATUS(status) << " or signal " << WTERMSIG(status);
    }
}

} // namespace
} // namespace flockbash
