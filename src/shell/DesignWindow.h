#pragma once

#include "shell/ToolWindow.h"

namespace mivaro {

struct ApplicationState;
struct Document;

// "设计": the input pages of the tools, from which entries are added to the record.
class DesignWindow final : public ToolWindow {
    Q_OBJECT
public:
    DesignWindow(Document& document, ApplicationState& state, QWidget* owner);

    // Shows the pencil and eraser sizes, the original colour and the parameter name
    // (a step of RefreshWindows).
    void refresh();
    // Turns to the function page (the fourth).
    void showFunctionPage();

private:
    Document& document_;
    ApplicationState& state_;
};

} // namespace mivaro
