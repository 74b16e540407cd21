#pragma once

#include "platform/ModalHost.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;

namespace mivaro {

class CanvasWidget;
class RasterCanvas;
class ToolWindows;
struct DesignLibraries;
struct ToolTargets;
struct WindowContext;

// The menu items of the main window that run commands.
struct MainWindowActions {
    QAction* newDocument = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* saveAsTemplate = nullptr;
    QAction* saveImage = nullptr;
    QAction* exportImage = nullptr;
    QAction* print = nullptr;
    QAction* exit = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* draw = nullptr;
    QAction* redraw = nullptr;
    QAction* clear = nullptr;
    QAction* editFunctionLibrary = nullptr;
    QAction* editPictureLibrary = nullptr;
    QAction* help = nullptr;
    QAction* about = nullptr;
};

// The View menu's items, in menu order.
struct ViewActions {
    QAction* tools = nullptr;
    QAction* colourSelection = nullptr;
    QAction* generalOptions = nullptr;
    QAction* design = nullptr;
    QAction* drawingRecord = nullptr;
    QAction* zoomIn = nullptr;
    QAction* zoomOut = nullptr;
    QAction* originalSize = nullptr;
    QAction* resetLayout = nullptr;
    QAction* dockToolWindows = nullptr;
    QAction* breakAtPoles = nullptr;    // "在间断处断开曲线", a remembered per-user setting
    QAction* languageChinese = nullptr; // "语言": checkable, one of the two checked
    QAction* languageEnglish = nullptr;
};

// The main window: the canvas over the whole client area, the menu bar and the two-part status
// bar, and the owner of the tool windows. The commands behind the menus belong to the
// application object, which connects them.
class MainWindow final : public QMainWindow, public ModalHost {
    Q_OBJECT
public:
    explicit MainWindow(RasterCanvas& canvas);
    ~MainWindow() override;

    const MainWindowActions& actions() const { return actions_; }
    const ViewActions& viewActions() const { return viewActions_; }
    CanvasWidget& canvasWidget() { return *canvasWidget_; }
    QLabel& statusText() { return *statusText_; }
    QLabel& statusDetail() { return *statusDetail_; }

    // Creates the five tool windows and ties them to the View menu.
    void createToolWindows(WindowContext& context, const ToolTargets& targets,
                           const DesignLibraries& libraries);
    // Docks the tool windows before the main window shows, if the user left them docked.
    void restoreDocking();
    // Places and shows the tool windows as the user left them, or as at a first start.
    void startLayout();
    // Null until the tool windows exist.
    ToolWindows* toolWindows() { return toolWindows_.get(); }

    // The modal pattern: `dialog` runs modally with the tool windows disabled meanwhile.
    int runModal(QDialog& dialog) override;
    QWidget* mainWindow() const override { return const_cast<MainWindow*>(this); }

    // Asked before the window closes; false keeps it open.
    void setCloseQuery(std::function<bool()> closeQuery) { closeQuery_ = std::move(closeQuery); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createMenus();
    void createStatusBar();
    void setShortcuts();
    // The View items' check marks follow the windows' visibility.
    void showViewItems();

    CanvasWidget* canvasWidget_;
    QLabel* statusText_ = nullptr;
    QLabel* statusDetail_ = nullptr;
    MainWindowActions actions_;
    ViewActions viewActions_;
    std::unique_ptr<ToolWindows> toolWindows_;
    std::function<bool()> closeQuery_;
    bool activatedOnce_ = false;
};

} // namespace mivaro
