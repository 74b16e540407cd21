/*
 * Keeps the button's colour, its swatch icon and its spoken description in step. A click opens the
 * colour dialog, and only a colour chosen there is stored and signalled.
 */
#include "platform/ColourButton.h"

#include "platform/ColourConversion.h"
#include "platform/Dialogs.h"

#include <QPixmap>

namespace mivaro {

ColourButton::ColourButton(Dialogs& dialogs, QWidget* parent)
    : QPushButton(parent), dialogs_(dialogs) {
    setIconSize(QSize(32, 12));
    setColour(0);
    connect(this, &QPushButton::clicked, this, &ColourButton::choose);
}

void ColourButton::setColour(int colour) {
    // Only the low 24 bits are kept, so 0x1FF0000 is stored as 0xFF0000 and colour() never reports
    // higher bits.
    colour_ = colour & 0xFFFFFF;
    QPixmap swatch(iconSize());
    swatch.fill(ToQColor(colour_));
    setIcon(swatch);
    // The swatch says nothing to a screen reader; its parts do.
    const QColor shown = ToQColor(colour_);
    setAccessibleDescription(
        tr("红 %1，绿 %2，蓝 %3").arg(shown.red()).arg(shown.green()).arg(shown.blue()));
}

void ColourButton::choose() {
    if (const std::optional<int> chosen = dialogs_.chooseColour(colour_)) {
        setColour(*chosen);
        emit colourChosen(colour_);
    }
}

} // namespace mivaro
