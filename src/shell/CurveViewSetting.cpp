/*
 * Reads and writes the single boolean "BreakAtPoles" through QSettings with organisation and
 * application "Mivaro". Each call opens its own QSettings object.
 */
#include "shell/CurveViewSetting.h"

#include <QSettings>

namespace mivaro {
namespace {

QString Key() {
    return QStringLiteral("BreakAtPoles");
}

} // namespace

bool ReadBreakAtPolesSetting() {
    const QSettings settings(QStringLiteral("Mivaro"), QStringLiteral("Mivaro"));
    return settings.value(Key(), false).toBool();
}

void WriteBreakAtPolesSetting(bool on) {
    QSettings settings(QStringLiteral("Mivaro"), QStringLiteral("Mivaro"));
    settings.setValue(Key(), on);
}

} // namespace mivaro
