#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mivaro {

// The languages of the interface. Chinese is the source text and needs no translation file.
enum class InterfaceLanguage { Chinese, English };

// What decides the language at start-up, strongest first: "--lang", the choice remembered from
// the View menu, then the POSIX locale variables. Empty strings count as unset.
struct LanguageSources {
    std::string commandLine; // "en" or "zh" from --lang
    std::string remembered;  // "en" or "zh" from the per-user setting
    std::string lcAll;
    std::string lcMessages;
    std::string lang;
};

// The locale decides as POSIX does for messages: the first of LC_ALL, LC_MESSAGES and LANG that
// is set; a value starting with "en" gives English, anything else Chinese.
InterfaceLanguage ChooseLanguage(const LanguageSources& sources);

// "en" or "zh", as --lang and the setting spell it; nullopt for anything else.
std::optional<InterfaceLanguage> LanguageFromCode(const std::string& code);
std::string LanguageCode(InterfaceLanguage language);

// Takes "--lang CODE" or "--lang=CODE" out of the command line. The code is returned as typed
// (empty when absent); `valid` turns false when the option has no value or an unknown one.
struct LanguageOption {
    std::string code;
    bool valid = true;
};
LanguageOption TakeLanguageOption(std::vector<std::string>& arguments);

} // namespace mivaro
