#pragma once

#include "shell/ToolWindow.h"

namespace mivaro {

struct ApplicationState;
struct Document;

// "工具": the toolbar that chooses the tool the canvas mouse handlers use.
class ToolsWindow final : public ToolWindow {
    Q_OBJECT
public:
    ToolsWindow(Document& document, ApplicationState& state, QWidget* owner);

private:
    Document& document_;
    ApplicationState& state_;
};

} // namespace mivaro
