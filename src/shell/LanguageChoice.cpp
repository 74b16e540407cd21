/*
 * Settles the interface language from its sources: a valid "--lang" or remembered code wins, then
 * the first non-empty POSIX locale variable. It also strips the "--lang" option out of the
 * argument list.
 */
#include "shell/LanguageChoice.h"

namespace mivaro {

std::optional<InterfaceLanguage> LanguageFromCode(const std::string& code) {
    if (code == "en")
        return InterfaceLanguage::English;
    if (code == "zh")
        return InterfaceLanguage::Chinese;
    return std::nullopt;
}

std::string LanguageCode(InterfaceLanguage language) {
    return language == InterfaceLanguage::English ? "en" : "zh";
}

// Example: commandLine "fr" and remembered "en" give English, since "fr" is no code. With no valid
// code, an empty lcAll is skipped and LANG "de_DE.UTF-8" gives Chinese.
InterfaceLanguage ChooseLanguage(const LanguageSources& sources) {
    for (const std::string* code : {&sources.commandLine, &sources.remembered})
        if (const std::optional<InterfaceLanguage> chosen = LanguageFromCode(*code))
            return *chosen;
    for (const std::string* locale : {&sources.lcAll, &sources.lcMessages, &sources.lang})
        if (!locale->empty())
            return locale->starts_with("en") ? InterfaceLanguage::English
                                             : InterfaceLanguage::Chinese;
    return InterfaceLanguage::Chinese;
}

LanguageOption TakeLanguageOption(std::vector<std::string>& arguments) {
    static const std::string Option = "--lang";
    LanguageOption taken;
    for (auto item = arguments.begin(); item != arguments.end(); ++item) {
        if (*item == Option) {
            const bool hasValue = std::next(item) != arguments.end();
            taken.code = hasValue ? *std::next(item) : std::string();
            // Erasing invalidates `item`, so the loop returns just after and never steps on. Only
            // the first "--lang" is taken; any later one stays in `arguments`.
            arguments.erase(item, hasValue ? std::next(item, 2) : std::next(item));
        } else if (item->starts_with(Option + "=")) {
            taken.code = item->substr(Option.size() + 1);
            arguments.erase(item);
        } else {
            continue;
        }
        taken.valid = LanguageFromCode(taken.code).has_value();
        return taken;
    }
    return taken;
}

} // namespace mivaro
