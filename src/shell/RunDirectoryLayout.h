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
// "translations": the compiled interface translations ("mivaro_en.qm") in a data folder.
std::string TranslationsFolder(const std::string& dataFolder);

} // namespace mivaro
