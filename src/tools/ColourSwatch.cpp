/*
 * A framed box painted with an optional colour; setting the colour it already has skips the
 * repaint.
 */
#include "tools/ColourSwatch.h"

#include "platform/ColourConversion.h"

#include <QPainter>

namespace mivaro {

ColourSwatch::ColourSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void ColourSwatch::setColour(std::optional<int> colour) {
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent* event) {
    if (colour_) {
        QPainter painter(this);
        // The fill is painted before the frame, so the sunken border stays drawn over the colour.
        painter.fillRect(contentsRect(), ToQColor(*colour_));
    }
    QFrame::paintEvent(event);
}

} // namespace mivaro
