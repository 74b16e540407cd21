#include "tools/PictureSize.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace mivaro {

std::optional<PictureSize> MeasurePicture(std::string_view fileBytes) {
    QByteArray bytes = QByteArray::fromRawData(fileBytes.data(), qsizetype(fileBytes.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The canvas draws the pixels as stored, so the size is the stored one too.
    reader.setAutoTransform(false);
    QSize size = reader.size();
    // Not every format tells its size without decoding.
    if (!size.isValid())
        size = reader.read().size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return PictureSize{size.width(), size.height()};
}

} // namespace mivaro
