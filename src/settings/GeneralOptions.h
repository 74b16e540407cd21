#pragma once

#include "platform/Dialogs.h"

#include <array>
#include <string>
#include <string_view>

namespace mivaro {

class ChangeLog;
struct ApplicationState;
struct Document;

// What the controls of "常规选项" show.
struct GeneralOptionsView {
    std::string penSize;
    std::string axisSize;
    std::array<std::string, 2> axisLabel;
    std::array<bool, 2> drawAxis{};
    bool eraseOnRedraw = false;

    bool operator==(const GeneralOptionsView&) const = default;
};

// The rules of "常规选项": every edit goes into the document at once and marks it modified.
// Axis 0 is x (horizontal), 1 is y (vertical).
class GeneralOptions {
public:
    // The two font dialogs start on the document's label fonts and label colours.
    GeneralOptions(Document& document, ApplicationState& state, Dialogs& dialogs);

    GeneralOptionsView view() const;
    // After New or Open: the font dialogs take the document's fonts and colours again.
    void refresh();

    void editPenSize(std::string_view text);
    void editAxisSize(std::string_view text);
    void editAxisLabel(int axis, std::string_view text);
    void clickDrawAxis(int axis, bool checked);
    void clickEraseOnRedraw(bool checked);
    // "字体": opens the axis's font dialog on its last values; on OK the label font (all but
    // its angle) and the label colour take the choice. False when cancelled.
    bool chooseLabelFont(int axis);

    // What the axis's font dialog opens on next time.
    const FontWithColour& fontDialogValues(int axis) const;

    // Where the changes are recorded, so that they can be undone; null: nowhere.
    void setChangeLog(ChangeLog* log) { changeLog_ = log; }

private:
    void modified();

    Document& document_;
    ApplicationState& state_;
    Dialogs& dialogs_;
    std::array<FontWithColour, 2> fontDialog_;
    ChangeLog* changeLog_ = nullptr;
};

} // namespace mivaro
