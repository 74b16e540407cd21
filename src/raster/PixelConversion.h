#pragma once

namespace mivaro {

// Doubles handed to the canvas: truncated toward zero (the rule) or rounded down (where named).
// Values beyond the int range saturate and NaN gives 0, so no pole or overflow is undefined.
int TruncateToPixel(double value);
int FloorToPixel(double value);

} // namespace mivaro
