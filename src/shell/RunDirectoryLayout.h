#pragma once

#include <functional>
#include <string>

namespace mivaro {

// Files the program finds beside its executable (the run directory).

// "lib/normal.mvt": the settings every new document starts from.
std::string NormalTemplatePath(const std::string& runDirectory);
// "help/index.html": the user guide.
std::string HelpPagePath(const std::string& runDirectory);
// The guide in the interface's language: "help/en/index.html" for an English interface when
// that page is there, else the Chinese "help/index.html".
std::string LocalisedHelpPagePath(const std::string& runDirectory, bool englishInterface,
                                  const std::function<bool(const std::string&)>& fileExists);
// "mivaro.png": the icon of the program and of its two file types.
std::string ApplicationIconPath(const std::string& runDirectory);

} // namespace mivaro
