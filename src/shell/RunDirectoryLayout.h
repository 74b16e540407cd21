#pragma once

#include <string>

namespace mivaro {

// Files the program finds beside its executable (the run directory).

// "lib/normal.mvt": the settings every new document starts from.
std::string NormalTemplatePath(const std::string& runDirectory);
// "help/index.html": the user guide.
std::string HelpPagePath(const std::string& runDirectory);
// "mivaro.png": the icon of the program and of its two file types.
std::string ApplicationIconPath(const std::string& runDirectory);

} // namespace mivaro
