/*
 * Creates the "设计" tool window and keeps references to the document and application state it was
 * built with.
 */
#include "shell/DesignWindow.h"

namespace mivaro {

DesignWindow::DesignWindow(Document& document, ApplicationState& state, QWidget* owner)
    : ToolWindow(QStringLiteral("设计"), owner), document_(document), state_(state) {}

void DesignWindow::refresh() {}

void DesignWindow::showFunctionPage() {}

} // namespace mivaro
