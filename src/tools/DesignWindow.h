#pragma once

#include "platform/ToolWindow.h"

namespace mivaro {

struct WindowContext;

// "设计": the input pages of the tools, from which entries are added to the record.
class DesignWindow final : public ToolWindow {
    Q_OBJECT
public:
    DesignWindow(WindowContext& context, QWidget* owner);

    // Shows the pencil and eraser sizes, the original colour and the parameter name
    // (a step of RefreshWindows).
    void refresh();
    // Turns to the function page (the fourth).
    void showFunctionPage();

private:
    WindowContext& context_;
};

} // namespace mivaro
