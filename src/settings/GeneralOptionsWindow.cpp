#include "settings/GeneralOptionsWindow.h"

namespace mivaro {

GeneralOptionsWindow::GeneralOptionsWindow(WindowContext& context, QWidget* owner)
    : ToolWindow(QStringLiteral("常规选项"), owner), context_(context) {}

void GeneralOptionsWindow::refresh() {}

} // namespace mivaro
