#include "record/DrawingRecordWindow.h"

namespace mivaro {

DrawingRecordWindow::DrawingRecordWindow(WindowContext& context, QWidget* owner)
    : ToolWindow(QStringLiteral("绘图记录"), owner), context_(context) {}

void DrawingRecordWindow::refreshVariables() {}

void DrawingRecordWindow::refreshTavel() {}

void DrawingRecordWindow::refreshRecord() {}

void DrawingRecordWindow::showEntry(std::size_t) {}

} // namespace mivaro
