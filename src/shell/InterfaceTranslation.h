#pragma once

#include "shell/LanguageChoice.h"

#include <QTranslator>
#include <string>

namespace mivaro {

// The per-user setting "Language" (organisation "Mivaro"): "en" or "zh" as chosen in the View
// menu, empty when never chosen. It takes effect at the next start.
std::string ReadLanguageSetting();
void WriteLanguageSetting(InterfaceLanguage language);

// Chooses the interface language and installs its translations, with Qt's own, into the
// application. Made before any window, so that every text is created in that language; the
// translations stay installed for the object's lifetime. The default QLocale follows, so code
// can ask QLocale().language() which language the interface speaks.
class InterfaceTranslation {
public:
    // `sources.remembered` is read from the per-user setting; `dataFolder` holds
    // "translations/mivaro_en.qm".
    InterfaceTranslation(LanguageSources sources, const std::string& dataFolder);
    ~InterfaceTranslation();
    InterfaceTranslation(const InterfaceTranslation&) = delete;
    InterfaceTranslation& operator=(const InterfaceTranslation&) = delete;

    InterfaceLanguage language() const { return language_; }

private:
    InterfaceLanguage language_;
    QTranslator qtTranslation_;
    QTranslator mivaroTranslation_;
};

} // namespace mivaro
