#include "shell/RunDirectoryLayout.h"

namespace mivaro {

std::string NormalTemplatePath(const std::string& runDirectory) {
    return runDirectory + "/lib/normal.mvt";
}

std::string HelpPagePath(const std::string& runDirectory) {
    return runDirectory + "/help/index.html";
}

std::string LocalisedHelpPagePath(const std::string& runDirectory, bool englishInterface,
                                  const std::function<bool(const std::string&)>& fileExists) {
    if (englishInterface) {
        std::string english = runDirectory + "/help/en/index.html";
        if (fileExists(english))
            return english;
    }
    return HelpPagePath(runDirectory);
}

std::string ApplicationIconPath(const std::string& runDirectory) {
    return runDirectory + "/mivaro.png";
}

} // namespace mivaro
