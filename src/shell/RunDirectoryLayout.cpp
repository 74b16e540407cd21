#include "shell/RunDirectoryLayout.h"

namespace mivaro {

std::string NormalTemplatePath(const std::string& runDirectory) {
    return runDirectory + "/lib/normal.mvt";
}

std::string HelpPagePath(const std::string& runDirectory) {
    return runDirectory + "/help/index.html";
}

std::string ApplicationIconPath(const std::string& runDirectory) {
    return runDirectory + "/mivaro.png";
}

std::string TranslationsFolder(const std::string& dataFolder) {
    return dataFolder + "/translations";
}

} // namespace mivaro
