// A red frame and a tooltip on a number box whose text is not read as it stands: "读作 0" for
// "abc", "读作 12" for "12px", and the value used where the window clamps it.
#pragma once

#include "document/BoxReading.h"

#include <functional>
#include <optional>

class QLineEdit;

namespace mivaro {

// Follows every change of the box's text, typed or set.
void MarkNumberBox(QLineEdit& box, std::optional<BoxRange> range = std::nullopt);
// A box whose number the window changes before using it (an angle brought into one turn): `used`
// gives the value used for the number read. Answers a call that shows the box again, for when
// `used` itself changes.
std::function<void()> MarkNumberBox(QLineEdit& box, std::function<double(double)> used);
// A box of several numbers split by `separator`, such as "left,top"; see ReadBoxParts.
void MarkNumberPartsBox(QLineEdit& box, char separator, bool emptyMeant = false);

} // namespace mivaro
