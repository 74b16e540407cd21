#include "library/PicturePreview.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace mivaro {

PicturePreview::PicturePreview(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(120, 90);
    // The picture follows the box's size, never the other way round.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void PicturePreview::showFile(const std::string& path) {
    if (path == file_)
        return;
    file_ = path;
    picture_ = QImage();
    const QString name = QString::fromStdString(path);
    // Only regular files: a typed device or pipe name must not block the window.
    if (QFileInfo(name).isFile()) {
        QImageReader reader(name);
        reader.setAutoTransform(true);
        picture_ = reader.read();
    }
    fit();
}

void PicturePreview::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void PicturePreview::fit() {
    if (picture_.isNull()) {
        clear();
        return;
    }
    const QSize room = contentsRect().size();
    QImage shown = picture_;
    if (picture_.width() > room.width() || picture_.height() > room.height())
        shown = picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(QPixmap::fromImage(shown));
}

} // namespace mivaro
