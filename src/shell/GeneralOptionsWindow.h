#pragma once

#include "shell/ToolWindow.h"

namespace mivaro {

struct ApplicationState;
struct Document;

// "常规选项": pen and axis sizes, axis labels with their fonts, the redraw and axis switches.
class GeneralOptionsWindow final : public ToolWindow {
    Q_OBJECT
public:
    GeneralOptionsWindow(Document& document, ApplicationState& state, QWidget* owner);

    // Shows the document's sizes, labels, fonts and switches (a step of RefreshWindows).
    void refresh();

private:
    Document& document_;
    ApplicationState& state_;
};

} // namespace mivaro
