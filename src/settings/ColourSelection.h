#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mivaro {

class ChangeLog;
struct ApplicationState;
struct Document;

// The red, green and blue parts of a colour (red in the low byte) and back.
std::array<int, 3> ColourParts(int colour);
int ComposeColour(int red, int green, int blue);

// The rules of "颜色选择": three pickers for the foreground, background and axis colours, and a
// mixer of red, green and blue that applies to the slot chosen in "作用于：". Slots are the
// first three ColourIndex values; mixer rows are 0 red, 1 green, 2 blue.
class ColourSelection {
public:
    // The pickers take the document's colours and the mixer shows the foreground.
    ColourSelection(Document& document, ApplicationState& state);

    int picker(int slot) const { return pickers_[index(slot)]; }
    int target() const { return target_; }
    int slider(int row) const { return sliders_[index(row)]; }
    const std::string& partText(int row) const { return partTexts_[index(row)]; }
    int swatch() const { return swatch_; }

    // After New or Open: the pickers take the document's colours and the mixer follows.
    void refresh();
    // "作用于：".
    void selectTarget(int slot);
    void moveSlider(int row, int position);
    // A number box: out-of-range numbers are corrected in the box to "0" or "255".
    void editPart(int row, std::string_view text);
    // The user chose `colour` with picker `slot`. A new axis colour tells the next Draw that
    // the picture it paints over needs no colour change.
    void choosePicker(int slot, int colour);
    // Another window changed slot `slot` of the document to `colour` (a colour picked on the
    // canvas, the colour-change window): the picker shows it and the mixer follows when it
    // works on that slot.
    void showColour(int slot, int colour);

    // Where the changes are recorded, so that they can be undone; null: nowhere.
    void setChangeLog(ChangeLog* log) { changeLog_ = log; }

private:
    static std::size_t index(int i) { return static_cast<std::size_t>(i); }
    // The swatch, sliders and number boxes show the target picker's colour.
    void showTarget();
    void mix();

    Document& document_;
    ApplicationState& state_;
    std::array<int, 3> pickers_{};
    int target_ = 0;
    std::array<int, 3> sliders_{};
    std::array<std::string, 3> partTexts_;
    int swatch_ = 0;
    ChangeLog* changeLog_ = nullptr;
};

} // namespace mivaro
