#pragma once

#include "document/Document.h"

namespace mivaro {

// The document as it draws on a canvas `scale` times the size in each direction: unit sizes,
// origin, margins and every screen-coordinate place and size in the record are multiplied.
// Pens, fonts and a picture's own size are the canvas's business (see PainterCanvas). Numbers
// keep whatever follows them in a field, so the entries read back as before.
Document ScaledForExport(const Document& document, int scale);

} // namespace mivaro
