/*
 * Creates the "颜色选择" tool window and keeps references to the document and application state it was
 * built with.
 */
#include "shell/ColourSelectionWindow.h"

namespace mivaro {

ColourSelectionWindow::ColourSelectionWindow(Document& document, ApplicationState& state,
                                             QWidget* owner)
    : ToolWindow(QStringLiteral("颜色选择"), owner), document_(document), state_(state) {}

void ColourSelectionWindow::refresh() {}

} // namespace mivaro
