#pragma once

namespace flockbash {

/// What SIGTERM and SIGINT do once a window is open.
enum class QuitSignals {
    /// They become a quit event, for a program that reads its window's events.
    AsQuitEvent,
    /// They end the program, as they do before a window opens: for one that never reads its events.
    EndProgram,
};

/// The first thing every main() does, before anything is opened. A standard stream that the program was
/// started without is opened on /dev/null, so that no file opened later takes its number and the lines
/// meant for it. A write beyond the file-size limit fails with EFBIG, so that its caller can report it,
/// in place of SIGXFSZ ending the program; and a write to a pipe whose reader has gone fails with EPIPE,
/// in place of SIGPIPE ending it.
/// Large blocks go back to the system when they are freed.
void prepareProcess(QuitSignals quitSignals);

} // namespace flockbash
