#pragma once

#include "drive/Simulation.h"

#include <span>

// The drive tool's command line and commands, as docs/drive.md describes them.

namespace flockbash {

/// Throws std::invalid_argument, saying what is wrong.
SimulationOptions parseDriveOptions(std::span<const std::string> arguments);

/// Carries out one command and returns its answer, one line of JSON. A bad command changes nothing.
std::string runDriveCommand(Simulation& game, const std::string& line);

} // namespace flockbash
