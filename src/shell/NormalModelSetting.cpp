/*
 * Reads the normal template's path from the persistent Qt settings and writes the given default
 * there the first time the setting is missing.
 */
#include "shell/NormalModelSetting.h"

#include <QSettings>

namespace mivaro {

std::string EnsureNormalModelSetting(const std::string& defaultPath) {
    QSettings settings(QStringLiteral("Mivaro"), QStringLiteral("Mivaro"));
    const QString key = QStringLiteral("NormalModel");
    if (!settings.contains(key)) {
        settings.setValue(key, QString::fromStdString(defaultPath));
        // Writes the new entry to storage at once rather than at some later point.
        settings.sync();
    }
    // Once the setting exists, `defaultPath` is ignored: the stored value wins even when it
    // differs.
    return settings.value(key).toString().toStdString();
}

} // namespace mivaro
