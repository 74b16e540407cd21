#pragma once

#include "platform/ToolWindow.h"

namespace mivaro {

struct WindowContext;

// "颜色选择": the foreground, background and axis colours.
class ColourSelectionWindow final : public ToolWindow {
    Q_OBJECT
public:
    ColourSelectionWindow(WindowContext& context, QWidget* owner);

    // Shows the document's three colours (a step of RefreshWindows).
    void refresh();

private:
    WindowContext& context_;
};

} // namespace mivaro
