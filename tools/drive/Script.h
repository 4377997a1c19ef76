#pragma once

#include "drive/Simulation.h"

#include <istream>
#include <optional>
#include <span>

// The drive tool's command line and commands, as docs/drive.md describes them.

namespace flockbash {

/// Throws std::invalid_argument, saying what is wrong.
SimulationOptions parseDriveOptions(std::span<const std::string> arguments);

/// Carries out one command and returns its answer, one line of JSON. A bad command changes nothing.
std::string runDriveCommand(Simulation& game, const std::string& line);

/// No command needs a longer line, in bytes: a shot's path is shorter than the system lets a path be.
constexpr std::size_t longestCommandLine = 8192;

/// Reads the next line of a script and carries it out, and returns its answer; nothing at the end of
/// input. A line longer than longestCommandLine is refused: no more of it is kept, and the rest of it
/// is skipped as it is read.
std::optional<std::string> runNextDriveCommand(Simulation& game, std::istream& script);

} // namespace flockbash
