#include "shell/DrawingRecordWindow.h"

namespace mivaro {

DrawingRecordWindow::DrawingRecordWindow(Document& document, ApplicationState& state,
                                         QWidget* owner)
    : ToolWindow(QStringLiteral("绘图记录"), owner), document_(document), state_(state) {}

void DrawingRecordWindow::refreshVariables() {}

void DrawingRecordWindow::refreshTavel() {}

void DrawingRecordWindow::refreshRecord() {}

void DrawingRecordWindow::showEntry(std::size_t) {}

} // namespace mivaro
