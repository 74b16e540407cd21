/*
 * A child widget of the canvas that mirrors PicturePlacement's box. On each change notice it
 * hides, or it decodes the bytes when their generation changed, takes the box's rectangle and
 * repaints. It lets the mouse through, so the canvas keeps receiving the drag.
 */
#include "tools/PlacementBox.h"

#include "tools/PicturePlacement.h"

#include <QPainter>

namespace mivaro {

PlacementBox::PlacementBox(PicturePlacement& placement, QWidget& canvas)
    : QWidget(&canvas), placement_(placement) {
    setObjectName(QStringLiteral("PlacementBox"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    placementChanged_ = placement_.changed.subscribe([this] { showBox(); });
}

void PlacementBox::showBox() {
    const PicturePlacement::Box& box = placement_.box();
    if (!box.visible) {
        hide();
        // The picture goes with the box; the next placement brings its own.
        picture_ = QImage();
        generation_ = 0;
        return;
    }
    // The bytes are decoded only when the generation differs, so moves during a drag reuse the
    // decoded image.
    if (box.generation != generation_) {
        generation_ = box.generation;
        picture_ = QImage::fromData(
            QByteArray::fromRawData(box.picture.data(), qsizetype(box.picture.size())));
    }
    setGeometry(box.left, box.top, box.width, box.height);
    // Raising only on showing keeps the box above the canvas's other children.
    if (isHidden()) {
        show();
        raise();
    }
    update();
}

void PlacementBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull())
        painter.drawImage(rect(), picture_);
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    // Shrinking by one pixel keeps the dashed outline's right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace mivaro
