/*
 * Chooses the interface language, sets the default QLocale to match, and installs Qt's translation
 * and, for English only, the program's own. The choice is made by ChooseLanguage, which always
 * gets the language stored under the "Language" key of QSettings as its remembered input. Each
 * translator is a member that QCoreApplication holds by address, so the object must stay alive and
 * in place while the interface runs. The destructor removes both translators.
 */
#include "shell/InterfaceTranslation.h"

#include "shell/RunDirectoryLayout.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>

namespace mivaro {
namespace {

QString Key() {
    return QStringLiteral("Language");
}

} // namespace

std::string ReadLanguageSetting() {
    const QSettings settings(QStringLiteral("Mivaro"), QStringLiteral("Mivaro"));
    return settings.value(Key()).toString().toStdString();
}

void WriteLanguageSetting(InterfaceLanguage language) {
    QSettings settings(QStringLiteral("Mivaro"), QStringLiteral("Mivaro"));
    settings.setValue(Key(), QString::fromStdString(LanguageCode(language)));
}

InterfaceTranslation::InterfaceTranslation(LanguageSources sources, const std::string& dataFolder) {
    // The stored setting replaces whatever the caller put in `remembered`; it is empty when the
    // setting has never been written.
    sources.remembered = ReadLanguageSetting();
    language_ = ChooseLanguage(sources);
    const bool english = language_ == InterfaceLanguage::English;
    QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                : QLocale(QLocale::Chinese, QLocale::China));

    // Qt's own buttons and dialogs speak the language of the rest of the program.
    if (qtTranslation_.load(english ? QStringLiteral("qtbase_en") : QStringLiteral("qtbase_zh_CN"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslation_);
    // Only English loads the program's own file; for Chinese, only Qt's own translation is loaded
    // here.
    if (english && mivaroTranslation_.load(QStringLiteral("mivaro_en"),
                                           QString::fromStdString(TranslationsFolder(dataFolder))))
        QCoreApplication::installTranslator(&mivaroTranslation_);
}

InterfaceTranslation::~InterfaceTranslation() {
    // Removed before the members are destroyed, so the application never keeps a pointer to a
    // translator that no longer exists.
    QCoreApplication::removeTranslator(&mivaroTranslation_);
    QCoreApplication::removeTranslator(&qtTranslation_);
}

} // namespace mivaro
