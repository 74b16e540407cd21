#include "shell/ToolWindows.h"

#include "record/DrawingRecordWindow.h"
#include "settings/ColourSelectionWindow.h"
#include "settings/GeneralOptionsWindow.h"
#include "tools/DesignWindow.h"
#include "tools/ToolsWindow.h"

#include <QDialog>
#include <QScreen>
#include <algorithm>

namespace mivaro {

ToolWindows::ToolWindows(WindowContext& context, const ToolTargets& targets,
                         const DesignLibraries& libraries, QWidget* owner)
    : tools_(new ToolsWindow(context, owner)),
      generalOptions_(new GeneralOptionsWindow(context, owner)),
      colourSelection_(new ColourSelectionWindow(context, owner)),
      design_(new DesignWindow(context, targets, libraries, owner)),
      drawingRecord_(new DrawingRecordWindow(context, owner)) {
    tools_->setToolChosen([this](ToolKind tool) { design_->showPageForTool(tool); });
}

std::array<ToolWindow*, 5> ToolWindows::modalOrder() const {
    return {tools_, colourSelection_, generalOptions_, design_, drawingRecord_};
}

int ToolWindows::runModal(QDialog& dialog) {
    const std::array<ToolWindow*, 5> windows = modalOrder();
    for (ToolWindow* window : windows)
        window->setEnabled(false);
    const int result = dialog.exec();
    for (ToolWindow* window : windows)
        window->setEnabled(true);
    return result;
}

void ToolWindows::refresh() {
    drawingRecord_->refreshVariables();
    drawingRecord_->refreshTavel();
    drawingRecord_->refreshRecord();
    colourSelection_->refresh();
    generalOptions_->refresh();
    design_->refresh();
}

namespace {

// The main window's area; a maximised window's own geometry arrives from the window manager
// only later, so the screen's working area stands in for it.
QRect MainWindowArea(const QWidget& mainWindow) {
    if (mainWindow.windowState() & Qt::WindowMaximized)
        if (const QScreen* screen = mainWindow.screen())
            return screen->availableGeometry();
    return mainWindow.frameGeometry();
}

} // namespace

void ToolWindows::placeAround(const QWidget& mainWindow) {
    const QRect area = MainWindowArea(mainWindow);
    tools_->setGeometry(QRect(QPoint(area.left() + 12, area.top() + 90), tools_->sizeHint()));
    const int right = area.right() - 12;
    // The two settings windows stacked, each as tall as its controls need, with room between
    // them for the lower one's title bar.
    const int optionsHeight = std::max(230, generalOptions_->sizeHint().height());
    generalOptions_->setGeometry(right - 250, area.top() + 90, 250, optionsHeight);
    colourSelection_->setGeometry(right - 250, area.top() + 90 + optionsHeight + 40, 250,
                                  std::max(150, colourSelection_->sizeHint().height()));
    design_->setGeometry(right - 530, area.top() + 90, 260, 330);
    drawingRecord_->move(area.left() + 90, drawingRecord_->y());
    fitDrawingRecord(mainWindow);
}

void ToolWindows::fitDrawingRecord(const QWidget& mainWindow) {
    const QRect area = MainWindowArea(mainWindow);
    drawingRecord_->setGeometry(drawingRecord_->x(), area.top() + area.height() - 188,
                                std::max(200, area.width() - 300), 150);
}

void ToolWindows::showAll() {
    for (ToolWindow* window : modalOrder())
        window->show();
}

void ToolWindows::hideAll() {
    for (ToolWindow* window : modalOrder())
        window->hide();
}

} // namespace mivaro
