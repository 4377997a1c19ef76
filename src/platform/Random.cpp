#include "platform/Random.h"

#include "platform/host/Platform.h"

#include <cstdlib>

namespace flockbash {

// This is srand48 and lrand48 on a state of our own, which no library's draws can disturb.

void seedRandom() {
    const auto seed = static_cast<std::uint32_t>(host().timeOfDay());
    Platform::current().randomState = {0x330E, static_cast<unsigned short>(seed),
                                       static_cast<unsigned short>(seed >> 16)};
}

int randomBelow(int count) {
    return static_cast<int>(nrand48(Platform::current().randomState.data()) % count);
}

std::mt19937 makeShuffler() { return std::mt19937(host().randomDevice()); }

} // namespace flockbash
