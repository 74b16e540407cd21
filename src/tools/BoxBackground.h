#pragma once

class QWidget;

namespace mivaro {

// Gives a text box the white background of a box to type into, or the platform's default one.
void SetBoxBackground(QWidget& box, bool white);

} // namespace mivaro
