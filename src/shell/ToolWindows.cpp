/*
 * Owns the five tool windows and lays them out either as floating tool windows around the main
 * window or as docks inside it. modalOrder fixes one order that LayoutNames, DockAreas and docks_
 * all follow index by index. The layout is saved to and restored from the settings group
 * "ToolWindows". restoreLayout returns at once when restoreDocking has already docked the windows.
 */
#include "shell/ToolWindows.h"

#include "record/DrawingRecordWindow.h"
#include "settings/ColourSelectionWindow.h"
#include "settings/GeneralOptionsWindow.h"
#include "tools/DesignWindow.h"
#include "tools/ToolsWindow.h"

#include <QDialog>
#include <QDockWidget>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <algorithm>

namespace mivaro {

ToolWindows::ToolWindows(WindowContext& context, const ToolTargets& targets,
                         const DesignLibraries& libraries, QWidget* owner)
    : tools_(new ToolsWindow(context, owner)),
      generalOptions_(new GeneralOptionsWindow(context, owner)),
      colourSelection_(new ColourSelectionWindow(context, owner)),
      design_(new DesignWindow(context, targets, libraries, owner)),
      drawingRecord_(new DrawingRecordWindow(context, owner)) {
    // Choosing a tool in the tools window turns the design window to that tool's page.
    tools_->setToolChosen([this](ToolKind tool) { design_->showPageForTool(tool); });
}

// Reordering this list changes which saved entry, dock name and dock area each window gets.
std::array<ToolWindow*, 5> ToolWindows::modalOrder() const {
    return {tools_, colourSelection_, generalOptions_, design_, drawingRecord_};
}

// All five windows stop taking input while the dialog runs its own loop, and they are enabled
// again afterwards whatever their state was before. The result is the dialog's exec result.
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

// For an area at (0,0) the tools window goes to (20,70) and is at least 81×389, and the design
// window goes 12 pixels to its right, at x = 113 when the tools keep their width of 81.
void ToolWindows::placeAround(const QWidget& mainWindow) {
    const QRect area = MainWindowArea(mainWindow);
    // The designed sizes, or the least the controls need where that is more.
    const auto sized = [](const QWidget& window, int width, int height) {
        return QSize(width, height).expandedTo(window.minimumSizeHint());
    };
    const QSize toolsSize = sized(*tools_, 81, 389);
    tools_->setGeometry(QRect(QPoint(area.left() + 20, area.top() + 70), toolsSize));
    design_->setGeometry(QRect(QPoint(area.left() + 20 + toolsSize.width() + 12, area.top() + 70),
                               sized(*design_, 230, 250)));
    // Both settings windows at screen width - 240 (further left if wider), one in each
    // right-hand corner: the x axis's arrow at the canvas's right edge stays between them.
    const auto rightColumn = [&area](const QSize& size) {
        // For an area 1366 wide, `right() + 1` is 1366: a 230-wide window gets min(1126, 1126) =
        // 1126, and a 260-wide one gets min(1126, 1096) = 1096.
        return std::min(area.right() + 1 - 240, area.right() + 1 - 10 - size.width());
    };
    const QSize colourSize = sized(*colourSelection_, 230, 200);
    colourSelection_->setGeometry(
        QRect(QPoint(rightColumn(colourSize), area.top() + 56), colourSize));
    const QSize optionsSize = sized(*generalOptions_, 230, 198);
    // The bottom edge sits 40 pixels above the area's bottom: for a height of 768 and a window
    // height of 198, y = 530.
    generalOptions_->setGeometry(QRect(
        QPoint(rightColumn(optionsSize), area.top() + area.height() - 40 - optionsSize.height()),
        optionsSize));
    // Only x is set here; fitDrawingRecord then sets y and the size.
    drawingRecord_->move(area.left() + 20, drawingRecord_->y());
    fitDrawingRecord(mainWindow);
}

void ToolWindows::fitDrawingRecord(const QWidget& mainWindow) {
    // A docked drawing record is sized by its dock, so it is left alone.
    if (isDocked())
        return;
    const QRect area = MainWindowArea(mainWindow);
    // For an area of 1366×768 at the top: y = 580, width 1066 and height 150. The width never
    // drops below 200.
    drawingRecord_->setGeometry(drawingRecord_->x(), area.top() + area.height() - 188,
                                std::max(200, area.width() - 300), 150);
}

namespace {

// The names under which the user's layout keeps each window, in modalOrder's order.
constexpr std::array<const char*, 5> LayoutNames = {"tools", "colourSelection", "generalOptions",
                                                    "design", "drawingRecord"};
// Tools and design go on the left, both settings windows on the right and the drawing record at
// the bottom, in modalOrder's order.
constexpr std::array<Qt::DockWidgetArea, 5> DockAreas = {
    Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::RightDockWidgetArea,
    Qt::LeftDockWidgetArea, Qt::BottomDockWidgetArea};

QSettings LayoutSettings() {
    return QSettings(QStringLiteral("Mivaro"), QStringLiteral("Mivaro"));
}

} // namespace

void ToolWindows::setShown(ToolWindow& window, bool shown) {
    window.setVisible(shown);
    const std::array<ToolWindow*, 5> windows = modalOrder();
    // When the windows float, docks_ is empty and only the window itself changes.
    for (std::size_t i = 0; i < docks_.size(); ++i)
        if (windows[i] == &window)
            docks_[i]->setVisible(shown);
}

void ToolWindows::setDocked(QMainWindow& mainWindow, bool docked) {
    // Calling it in the current state does nothing, so the docks are never made twice.
    if (docked == isDocked())
        return;
    const std::array<ToolWindow*, 5> windows = modalOrder();
    if (docked) {
        for (std::size_t i = 0; i < windows.size(); ++i) {
            ToolWindow* window = windows[i];
            // The visibility is read first because changing a widget's parent or window flags
            // hides it.
            const bool shown = !window->isHidden();
            auto* dock = new QDockWidget(window->windowTitle(), &mainWindow);
            // QMainWindow::saveState and restoreState match docks by object name, so these names
            // tie a saved dock state to its windows.
            dock->setObjectName(QStringLiteral("dock-%1").arg(QLatin1String(LayoutNames[i])));
            // The View items show and hide the windows, so the docks have no close box.
            dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
            // Without the tool flag the window embeds in the dock instead of staying a separate
            // top-level window.
            window->setWindowFlags(Qt::Widget);
            dock->setWidget(window);
            window->setVisible(shown);
            mainWindow.addDockWidget(DockAreas[i], dock);
            dock->setVisible(shown);
            docks_.push_back(dock);
        }
        // Side by side: stacked, the tools' toolbar would fold away under the design window.
        mainWindow.splitDockWidget(docks_[0], docks_[3], Qt::Horizontal);
        // The side columns run the full height, the drawing record lies under the canvas only:
        // so the whole still fits a screen 768 pixels high.
        mainWindow.setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
        mainWindow.setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
        return;
    }
    for (std::size_t i = 0; i < windows.size(); ++i) {
        ToolWindow* window = windows[i];
        const bool shown = !window->isHidden();
        // Taking the window out of its dock first keeps it from being deleted along with the dock,
        // which owns its child widgets.
        window->setParent(&mainWindow, Qt::Tool);
        window->setVisible(shown);
        delete docks_[i];
    }
    docks_.clear();
    // Floating windows get the default places again rather than the places they had before
    // docking.
    placeAround(mainWindow);
}

void ToolWindows::resetLayout(QMainWindow& mainWindow) {
    if (isDocked()) {
        // Undocking and docking again builds fresh docks in their default areas and discards the
        // user's arrangement.
        setDocked(mainWindow, false);
        setDocked(mainWindow, true);
    } else {
        placeAround(mainWindow);
    }
    for (ToolWindow* window : modalOrder())
        setShown(*window, true);
}

void ToolWindows::saveLayout(const QMainWindow& mainWindow) const {
    QSettings settings = LayoutSettings();
    settings.beginGroup(QStringLiteral("ToolWindows"));
    // The dock state is stored only when docked and the geometries only when floating; the entries
    // of the other form are left as they were.
    settings.setValue(QStringLiteral("docked"), isDocked());
    if (isDocked())
        settings.setValue(QStringLiteral("dockState"), mainWindow.saveState());
    const std::array<ToolWindow*, 5> windows = modalOrder();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        settings.beginGroup(QLatin1String(LayoutNames[i]));
        settings.setValue(QStringLiteral("visible"), !windows[i]->isHidden());
        if (!isDocked())
            settings.setValue(QStringLiteral("geometry"), windows[i]->saveGeometry());
        settings.endGroup();
    }
    settings.endGroup();
}

bool ToolWindows::restoreDocking(QMainWindow& mainWindow) {
    QSettings settings = LayoutSettings();
    settings.beginGroup(QStringLiteral("ToolWindows"));
    // With no saved setting the default is false, so the windows stay floating.
    if (!settings.value(QStringLiteral("docked"), false).toBool())
        return false;
    setDocked(mainWindow, true);
    // A missing state gives an empty array, which leaves the arrangement setDocked made.
    mainWindow.restoreState(settings.value(QStringLiteral("dockState")).toByteArray());
    const std::array<ToolWindow*, 5> windows = modalOrder();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        settings.beginGroup(QLatin1String(LayoutNames[i]));
        // A missing entry defaults to visible.
        setShown(*windows[i], settings.value(QStringLiteral("visible"), true).toBool());
        settings.endGroup();
    }
    return true;
}

bool ToolWindows::restoreLayout(QMainWindow& mainWindow) {
    if (isDocked())
        return true;
    QSettings settings = LayoutSettings();
    settings.beginGroup(QStringLiteral("ToolWindows"));
    // When nothing was ever saved, the caller learns of it by the false result.
    if (!settings.contains(QStringLiteral("docked")))
        return false;
    // The first start's places stand in for any the screen cannot show.
    placeAround(mainWindow);
    const std::array<ToolWindow*, 5> windows = modalOrder();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        settings.beginGroup(QLatin1String(LayoutNames[i]));
        // A missing geometry gives an empty array, so that window keeps the place placeAround just
        // gave it.
        windows[i]->restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
        windows[i]->setVisible(settings.value(QStringLiteral("visible"), true).toBool());
        settings.endGroup();
    }
    return true;
}

void ToolWindows::showAll() {
    // Unlike setShown, these change only the windows themselves and never their docks.
    for (ToolWindow* window : modalOrder())
        window->show();
}

void ToolWindows::hideAll() {
    for (ToolWindow* window : modalOrder())
        window->hide();
}

} // namespace mivaro
