#include "settings/ColourChange.h"

#include "document/ApplicationState.h"
#include "document/Document.h"

namespace mivaro {

ColourChange::ColourChange(const Document& document)
    : foreground_(document.settings.colours[ForegroundColour]),
      axis_(document.settings.colours[AxisColour]), same_(foreground_ == axis_) {}

void ColourChange::confirm(Document& document, ApplicationState& state) const {
    std::array<int, 5>& colours = document.settings.colours;
    const int axis = same_ ? foreground_ : axis_;
    // The colours are part of the document: a change must not be lost at the next close.
    if (colours[ForegroundColour] != foreground_ || colours[AxisColour] != axis)
        state.documentModified = true;
    colours[ForegroundColour] = foreground_;
    colours[AxisColour] = axis;
}

} // namespace mivaro
