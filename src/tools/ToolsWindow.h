#pragma once

#include "platform/ToolWindow.h"

namespace mivaro {

struct WindowContext;

// "工具": the toolbar that chooses the tool the canvas mouse handlers use.
class ToolsWindow final : public ToolWindow {
    Q_OBJECT
public:
    ToolsWindow(WindowContext& context, QWidget* owner);

private:
    WindowContext& context_;
};

} // namespace mivaro
