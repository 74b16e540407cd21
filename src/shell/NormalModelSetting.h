#pragma once

#include <string>

namespace mivaro {

// The setting "NormalModel" (organisation "Mivaro"): the normal template's path. Writes
// `defaultPath` when the setting is missing and returns the setting's value.
std::string EnsureNormalModelSetting(const std::string& defaultPath);

} // namespace mivaro
