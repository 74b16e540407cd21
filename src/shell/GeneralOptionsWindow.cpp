/*
 * Builds the general options tool window, which holds references to the document and the
 * application state; both must outlive it.
 */
#include "shell/GeneralOptionsWindow.h"

namespace mivaro {

GeneralOptionsWindow::GeneralOptionsWindow(Document& document, ApplicationState& state,
                                           QWidget* owner)
    : ToolWindow(QStringLiteral("常规选项"), owner), document_(document), state_(state) {}

void GeneralOptionsWindow::refresh() {}

} // namespace mivaro
