#pragma once

#include <QColor>

namespace mivaro {

// The program's colours keep red in the low byte; Qt's do not. Convert only at the boundary.
inline QColor ToQColor(int colour) {
    return QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
}

inline int FromQColor(const QColor& colour) {
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

} // namespace mivaro
