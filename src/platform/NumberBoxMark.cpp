/*
 * Marks a line edit whose text is read as a number or as separated parts. Each form connects the
 * reading to textChanged and also shows it at once, so the mark matches the text from the start. A
 * box that cannot be read gets a red border and a tooltip naming the value used instead.
 */
#include "platform/NumberBoxMark.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace mivaro {
namespace {

void ShowUnread(QLineEdit& box, bool unread, const QString& used) {
    if (unread) {
        box.setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #d00000; }"));
        box.setToolTip(QCoreApplication::translate("NumberBox", "读作 %1").arg(used));
    } else {
        box.setStyleSheet(QString());
        box.setToolTip(QString());
    }
}

void ShowReading(QLineEdit& box, std::optional<BoxRange> range) {
    const BoxReading reading = ReadBox(box.text().toStdString(), range);
    const QString used = QString::fromStdString(FormatNumber(reading.used));
    ShowUnread(box, reading.unread, used);
    // An unread box keeps its "读作" tooltip; only a readable value that was clamped shows the
    // number used.
    if (!reading.unread && reading.clamped)
        box.setToolTip(QCoreApplication::translate("NumberBox", "使用 %1").arg(used));
}

void ShowUsedReading(QLineEdit& box, const std::function<double(double)>& used) {
    const BoxReading reading = ReadBox(box.text().toStdString());
    const double value = used(reading.used);
    const QString shown = QString::fromStdString(FormatNumber(value));
    ShowUnread(box, reading.unread, shown);
    // The tooltip appears only when `used` changes the reading, for example a function that rounds
    // 2.5 to 3.
    if (!reading.unread && value != reading.used)
        box.setToolTip(QCoreApplication::translate("NumberBox", "使用 %1").arg(shown));
}

void ShowPartsReading(QLineEdit& box, char separator, bool emptyMeant) {
    const BoxPartsReading reading = ReadBoxParts(box.text().toStdString(), separator, emptyMeant);
    ShowUnread(box, reading.unread, QString::fromStdString(reading.used));
}

} // namespace

void MarkNumberBox(QLineEdit& box, std::optional<BoxRange> range) {
    QObject::connect(&box, &QLineEdit::textChanged, &box,
                     [&box, range] { ShowReading(box, range); });
    ShowReading(box, range);
}

std::function<void()> MarkNumberBox(QLineEdit& box, std::function<double(double)> used) {
    // The returned function lets a caller redraw the mark without a change to the text.
    auto show = [&box, used = std::move(used)] { ShowUsedReading(box, used); };
    QObject::connect(&box, &QLineEdit::textChanged, &box, show);
    show();
    return show;
}

void MarkNumberPartsBox(QLineEdit& box, char separator, bool emptyMeant) {
    QObject::connect(&box, &QLineEdit::textChanged, &box, [&box, separator, emptyMeant] {
        ShowPartsReading(box, separator, emptyMeant);
    });
    ShowPartsReading(box, separator, emptyMeant);
}

} // namespace mivaro
