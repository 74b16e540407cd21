#include "settings/ColourSelectionWindow.h"

namespace mivaro {

ColourSelectionWindow::ColourSelectionWindow(WindowContext& context, QWidget* owner)
    : ToolWindow(QStringLiteral("颜色选择"), owner), context_(context) {}

void ColourSelectionWindow::refresh() {}

} // namespace mivaro
