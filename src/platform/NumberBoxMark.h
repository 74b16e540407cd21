// A red frame and a tooltip on a number box whose text is not read as it stands: "读作 0" for
// "abc", "读作 12" for "12px", and the value used where the window clamps it.
#pragma once

#include "document/BoxReading.h"

#include <optional>

class QLineEdit;

namespace mivaro {

// Follows every change of the box's text, typed or set.
void MarkNumberBox(QLineEdit& box, std::optional<BoxRange> range = std::nullopt);
// A box of several numbers split by `separator`, such as "left,top"; see ReadBoxParts.
void MarkNumberPartsBox(QLineEdit& box, char separator, bool emptyMeant = false);

} // namespace mivaro
