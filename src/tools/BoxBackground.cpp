/*
 * Starts from the application palette for the box, so white false drops any earlier Base override.
 */
#include "tools/BoxBackground.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace mivaro {

void SetBoxBackground(QWidget& box, bool white) {
    QPalette palette = QApplication::palette(&box);
    if (white)
        palette.setColor(QPalette::Base, Qt::white);
    box.setPalette(palette);
}

} // namespace mivaro
