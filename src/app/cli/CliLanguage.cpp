/*
 * Picks the message language of mivaro-cli from the locale variables and, when English is asked
 * for, loads the first English Qt translation that can be found; worded then renders each UiText
 * through it, or gives its Chinese without it.
 */
#include "app/cli/CliLanguage.h"

#include "platform/UiTextTranslation.h"

#include <QString>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace mivaro::cli {

bool LocaleAsksForEnglish(const char* lcAll, const char* lcMessages, const char* lang) {
    // LC_ALL empty, LC_MESSAGES unset and LANG "en_GB.UTF-8" give English; LC_ALL "C" gives
    // Chinese whatever LANG says.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value)
            return std::string_view(value).starts_with("en");
    return false;
}

std::vector<std::string> EnglishTranslationFiles(const std::string& executableFolder) {
    std::vector<std::string> files;
    if (!executableFolder.empty()) {
        const std::filesystem::path folder(executableFolder);
        files.push_back((folder / "translations" / "mivaro_en.qm").string());
        files.push_back(
            (folder / ".." / "share" / "mivaro" / "translations" / "mivaro_en.qm").string());
    }
    files.emplace_back(":/i18n/mivaro_en.qm");
    return files;
}

CliLanguage CliLanguage::FromEnvironment() {
    if (!LocaleAsksForEnglish(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                              std::getenv("LANG")))
        return CliLanguage();
    std::error_code error;
    // The executable's path comes from the Linux /proc link; if that fails, only the resource path
    // is tried.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    auto translator = std::make_unique<QTranslator>();
    for (const std::string& file :
         EnglishTranslationFiles(error ? std::string() : executable.parent_path().string()))
        if (translator->load(QString::fromStdString(file)))
            return CliLanguage(std::move(translator));
    return CliLanguage();
}

std::string CliLanguage::worded(const UiText& text) const {
    return translator_ ? text.render(TranslationBy(*translator_)) : text.chinese();
}

} // namespace mivaro::cli
