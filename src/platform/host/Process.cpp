#include "platform/host/Process.h"

#include "platform/host/Memory.h"

#include <SDL_hints.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace flockbash {

void prepareProcess(QuitSignals quitSignals) {
    // Each is opened while those below it are open, so it takes the lowest free number: its own.
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY) != stream)
            // Nothing can be said, and going on would send the lines meant for the stream into a file.
            std::_Exit(EXIT_FAILURE);
    }
    returnLargeBlocksWhenFreed();
    std::signal(SIGXFSZ, SIG_IGN);
    // A reader that has gone, such as `head`, fails the write with EPIPE in place of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
    if (quitSignals == QuitSignals::EndProgram)
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

} // namespace flockbash
