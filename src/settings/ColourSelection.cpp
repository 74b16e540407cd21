/*
 * Keeps the colour selection panel's state: three picker colours copied from the document's colour
 * slots, the slot the mixer works on, and the mixer's sliders, box texts and swatch. showTarget
 * loads the mixer from the target picker. A slider move or box edit goes through mix, which
 * rebuilds the colour and writes it to the picker and the document inside a SettingsStep.
 * choosePicker and showColour change one slot; choosePicker then reloads the mixer, and showColour
 * does so only when that slot is the target.
 */
#include "settings/ColourSelection.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "document/DocumentChange.h"
#include "platform/TranslatableText.h"
#include "render/CoordinateMapper.h"
#include "settings/BoxNumbers.h"

#include <algorithm>

namespace mivaro {

// Red is the low byte, and bits above the third byte are dropped: 0x336699 gives {0x99, 0x66,
// 0x33}, that is red 153, green 102, blue 51.
std::array<int, 3> ColourParts(int colour) {
    return {colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF};
}

// The inverse of ColourParts for parts in 0..255: (153, 102, 51) gives 153 + 26112 + 3342336 =
// 0x336699. A part outside that range would spill into the next byte, which is why mix clamps each
// part first.
int ComposeColour(int red, int green, int blue) {
    return red + green * 256 + blue * 65536;
}

ColourSelection::ColourSelection(Document& document, ApplicationState& state)
    : document_(document), state_(state) {
    refresh();
}

void ColourSelection::refresh() {
    // The slots from ForegroundColour to AxisColour are used as consecutive integers that index
    // both pickers_ and the document's colours.
    for (int slot = ForegroundColour; slot <= AxisColour; ++slot)
        pickers_[index(slot)] = document_.settings.colours[index(slot)];
    showTarget();
}

void ColourSelection::selectTarget(int slot) {
    target_ = slot;
    showTarget();
}

// Overwrites every box text with BoxText of the picker's parts, so any text typed earlier for
// another slot is discarded.
void ColourSelection::showTarget() {
    swatch_ = pickers_[index(target_)];
    sliders_ = ColourParts(swatch_);
    for (std::size_t row = 0; row < 3; ++row)
        partTexts_[row] = BoxText(sliders_[row]);
}

void ColourSelection::moveSlider(int row, int position) {
    // Clamping before the box text is rewritten keeps the slider and its box on the same number.
    sliders_[index(row)] = std::clamp(position, 0, 255);
    partTexts_[index(row)] = BoxText(sliders_[index(row)]);
    mix();
}

void ColourSelection::editPart(int row, std::string_view text) {
    std::string& box = partTexts_[index(row)];
    box = text;
    const double number = BoxNumber(box);
    // For example, typing 300 puts "255" in the box and typing -4 puts "0"; anything within
    // Tolerance of the range is left as typed.
    if (number < -Tolerance)
        box = "0";
    else if (number > 255 + Tolerance)
        box = "255";
    // A number a hair above 255 stays in the box as typed; the slider still ends at 255.
    sliders_[index(row)] = std::clamp(BoxInteger(box), 0, 255);
    mix();
}

// The colour is read from the box texts, not from sliders_, so moveSlider and editPart must update
// partTexts_ before calling here.
void ColourSelection::mix() {
    std::array<int, 3> parts{};
    for (std::size_t row = 0; row < 3; ++row)
        parts[row] = std::clamp(BoxInteger(partTexts_[row]), 0, 255);
    const int colour = ComposeColour(parts[0], parts[1], parts[2]);
    // A drag of the sliders or typing into the boxes is one undo step per colour slot.
    const SettingsStep step(changeLog_, document_, QT_TRANSLATE_NOOP("UndoCaption", "调色"), true,
                            "mixer" + std::to_string(target_));
    swatch_ = colour;
    pickers_[index(target_)] = colour;
    document_.settings.colours[index(target_)] = colour;
    state_.documentModified = true;
}

void ColourSelection::choosePicker(int slot, int colour) {
    const SettingsStep step(changeLog_, document_, QT_TRANSLATE_NOOP("UndoCaption", "选择颜色"));
    pickers_[index(slot)] = colour;
    document_.settings.colours[index(slot)] = colour;
    state_.documentModified = true;
    if (slot == AxisColour)
        state_.canvasHasImage = false;
    showTarget();
}

// Only the panel changes here: the document is not written and no undo step is recorded.
void ColourSelection::showColour(int slot, int colour) {
    pickers_[index(slot)] = colour;
    if (slot == target_)
        showTarget();
}

} // namespace mivaro
