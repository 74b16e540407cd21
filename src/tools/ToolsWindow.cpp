#include "tools/ToolsWindow.h"

namespace mivaro {

ToolsWindow::ToolsWindow(WindowContext& context, QWidget* owner)
    : ToolWindow(QStringLiteral("工具"), owner), context_(context) {}

} // namespace mivaro
