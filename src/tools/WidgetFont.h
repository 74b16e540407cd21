#pragma once

#include "document/FontSpec.h"

#include <QFont>

namespace mivaro {

// The font an edit box shows for a canvas font: the face the canvas would draw, at the pixel
// size the canvas uses for that point size, so the box looks like the text it will become.
QFont WidgetFont(const FontSpec& font);

} // namespace mivaro
