/*
 * Constructs the tools window under the title "工具", keeping the document and application state.
 */
#include "shell/ToolsWindow.h"

namespace mivaro {

ToolsWindow::ToolsWindow(Document& document, ApplicationState& state, QWidget* owner)
    : ToolWindow(QStringLiteral("工具"), owner), document_(document), state_(state) {}

} // namespace mivaro
