#pragma once

namespace flockbash {

/// Has every block of 1 MiB or more, such as a decoded picture, mapped on its own, so that it goes back to
/// the system as soon as it is freed. prepareProcess calls it, before anything is allocated.
void returnLargeBlocksWhenFreed();

} // namespace flockbash
