#pragma once

#include "shell/ToolWindow.h"

namespace mivaro {

struct ApplicationState;
struct Document;

// "颜色选择": the foreground, background and axis colours.
class ColourSelectionWindow final : public ToolWindow {
    Q_OBJECT
public:
    ColourSelectionWindow(Document& document, ApplicationState& state, QWidget* owner);

    // Shows the document's three colours (a step of RefreshWindows).
    void refresh();

private:
    Document& document_;
    ApplicationState& state_;
};

} // namespace mivaro
