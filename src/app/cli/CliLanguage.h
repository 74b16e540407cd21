// The language of the messages mivaro-cli prints for a reader (the findings of `check`): English
// when the locale asks for it and the English translation is at hand, otherwise the Chinese of
// the interface. Names, kinds and numbers in the output never change with it.
#pragma once

#include "document/UiText.h"

#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

namespace mivaro::cli {

// Whether the locale asks for English: the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty starts with "en". Null stands for a variable that is not set.
bool LocaleAsksForEnglish(const char* lcAll, const char* lcMessages, const char* lang);

// Where the English translation may be, in order: beside the executable (the run directory of a
// build or an installed folder), the shared data of an installed package, the resources.
std::vector<std::string> EnglishTranslationFiles(const std::string& executableFolder);

class CliLanguage {
public:
    // From the process's locale variables and the executable's folder.
    static CliLanguage FromEnvironment();
    // English from `translator` (null: Chinese).
    explicit CliLanguage(std::unique_ptr<QTranslator> translator = nullptr)
        : translator_(std::move(translator)) {}

    bool english() const { return translator_ != nullptr; }
    std::string worded(const UiText& text) const;

private:
    std::unique_ptr<QTranslator> translator_;
};

} // namespace mivaro::cli
