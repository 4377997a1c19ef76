/*
 * Forks a child whose standard error goes into a pipe, and reads that pipe in the parent until it
 * closes or the deadline passes. The exit status, collected last, decides whether the run had
 * trouble, unless a timeout has already been noted.
 */
#include "support/Child.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>

namespace flockbash {

using namespace std::chrono_literals;

ChildRun runInChild(const std::function<void()>& play, std::chrono::seconds longest) {
    int ends[2];
    if (pipe(ends) != 0)
        return {"no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        dup2(ends[1], STDERR_FILENO);
        close(ends[0]);
        close(ends[1]);
        // A throw must end the child here, and not run the rest of the tests in this copy of the runner.
        try {
            play();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "thrown: %s\n", error.what());
            _exit(3);
        } catch (...) {
            _exit(3);
        }
        // _exit skips the atexit handlers and static destructors that the child copied from the
        // runner.
        _exit(0);
    }
    // While the parent held this end open, read would not report the end of the output, and a
    // finished child would look like one still going.
    close(ends[1]);
    ChildRun run;
    const auto deadline = std::chrono::steady_clock::now() + longest;
    for (char buffer[4096];;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting{ends[0], POLLIN, 0};
        if (left <= 0ms || poll(&waiting, 1, static_cast<int>(left.count())) == 0) {
            kill(child, SIGKILL);
            run.trouble = "it was still going after " + std::to_string(longest.count()) + " s";
            break;
        }
        const ssize_t count = read(ends[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        run.log.append(buffer, static_cast<std::size_t>(count));
    }
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A throw's _exit(3) shows as 768 on Linux, where the raw status holds the exit code in its
    // second byte.
    if (run.trouble.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        run.trouble = "it ended with status " + std::to_string(status);
    return run;
}

} // namespace flockbash
