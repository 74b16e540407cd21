#pragma once

#include "platform/ToolWindow.h"
#include "settings/ColourSelection.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace mivaro {

class ColourButton;
struct WindowContext;

// "颜色选择": the foreground, background and axis colours, and a mixer of their parts. The rules
// live in ColourSelection; this window shows them and forwards the user's edits.
class ColourSelectionWindow final : public ToolWindow {
    Q_OBJECT
public:
    ColourSelectionWindow(WindowContext& context, QWidget* owner);

    // Shows the document's three colours (a step of RefreshWindows).
    void refresh();
    // Colour slot `slot` (ForegroundColour, BackgroundColour or AxisColour) was changed
    // elsewhere, by a colour picked on the canvas or by "修改颜色": its picker shows `colour`,
    // and the mixer too when "作用于：" is on that slot.
    void showColour(int slot, int colour);
    ColourSelection& rules() { return selection_; }

protected:
    // The document's colours may have changed while the window was hidden (a colour picked on
    // the canvas): the pickers and the mixer take them again, or the next mix would undo them.
    void showEvent(QShowEvent* event) override;

private:
    void showSelection();

    ColourSelection selection_;
    std::array<ColourButton*, 3> pickers_{};
    std::array<QSlider*, 3> sliders_{};
    std::array<QLineEdit*, 3> partBoxes_{};
    QComboBox* target_;
    QLabel* swatch_;
};

} // namespace mivaro
