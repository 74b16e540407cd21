#pragma once

#include "platform/ToolWindow.h"

namespace mivaro {

struct WindowContext;

// "常规选项": pen and axis sizes, axis labels with their fonts, the redraw and axis switches.
class GeneralOptionsWindow final : public ToolWindow {
    Q_OBJECT
public:
    GeneralOptionsWindow(WindowContext& context, QWidget* owner);

    // Shows the document's sizes, labels, fonts and switches (a step of RefreshWindows).
    void refresh();

private:
    WindowContext& context_;
};

} // namespace mivaro
