#pragma once

namespace flockbash {

enum class Ease { Linear, In, Out, Smooth, BackIn, BackOut, ElasticOut, ExponentialIn, ExponentialOut };

/// How far along the way is when `progress` (0 to 1) of the time has passed. Exact at both ends.
float eased(Ease ease, float progress);

} // namespace flockbash
