#include "tools/DesignWindow.h"

namespace mivaro {

DesignWindow::DesignWindow(WindowContext& context, QWidget* owner)
    : ToolWindow(QStringLiteral("设计"), owner), context_(context) {}

void DesignWindow::refresh() {}

void DesignWindow::showFunctionPage() {}

} // namespace mivaro
