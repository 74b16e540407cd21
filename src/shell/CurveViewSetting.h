#pragma once

namespace mivaro {

// The per-user setting "BreakAtPoles" (organisation "Mivaro"): whether curves are drawn apart
// at their poles. Off when it was never set.
bool ReadBreakAtPolesSetting();
void WriteBreakAtPolesSetting(bool on);

} // namespace mivaro
