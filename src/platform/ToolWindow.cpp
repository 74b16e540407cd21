#include "platform/ToolWindow.h"

#include <QCloseEvent>

namespace mivaro {

ToolWindow::ToolWindow(const QString& caption, QWidget* owner) : QWidget(owner, Qt::Tool) {
    setWindowTitle(caption);
    // Only the main window decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
    emit hiddenByCloseBox();
}

} // namespace mivaro
