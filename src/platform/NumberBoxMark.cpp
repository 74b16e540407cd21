#include "platform/NumberBoxMark.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace mivaro {
namespace {

void ShowReading(QLineEdit& box, std::optional<BoxRange> range) {
    const BoxReading reading = ReadBox(box.text().toStdString(), range);
    const QString used = QString::fromStdString(FormatNumber(reading.used));
    if (reading.unread) {
        box.setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #d00000; }"));
        box.setToolTip(QCoreApplication::translate("NumberBox", "读作 %1").arg(used));
    } else if (reading.clamped) {
        box.setStyleSheet(QString());
        box.setToolTip(QCoreApplication::translate("NumberBox", "使用 %1").arg(used));
    } else {
        box.setStyleSheet(QString());
        box.setToolTip(QString());
    }
}

} // namespace

void MarkNumberBox(QLineEdit& box, std::optional<BoxRange> range) {
    QObject::connect(&box, &QLineEdit::textChanged, &box,
                     [&box, range] { ShowReading(box, range); });
    ShowReading(box, range);
}

} // namespace mivaro
