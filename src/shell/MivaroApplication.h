#pragma once

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "files/DocumentFile.h"
#include "platform/Gb18030Codec.h"
#include "platform/PosixFileStore.h"
#include "platform/RasterCanvas.h"
#include "platform/WindowContext.h"
#include "render/Renderer.h"
#include "shell/ExportCommands.h"
#include "shell/FileCommands.h"
#include "shell/ForwardingEntryAppender.h"
#include "shell/GuideWindow.h"
#include "shell/InterfaceTranslation.h"
#include "shell/RunDirectoryLayout.h"
#include "shell/UndoHistory.h"
#include "tools/ToolTargets.h"

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

namespace mivaro {

class CanvasToolsController;
class AnalysisController;
class DrawController;
class FunctionLibrary;
class LibraryWindows;
class MainWindow;
class QtDialogs;
class ViewCommands;
struct ViewPlacement;

struct StartupOptions {
    std::vector<std::string> arguments; // the command line without the program's path
    std::string runDirectory;           // empty: the executable's folder
    std::string executablePath;         // empty: the running executable
    Dialogs* dialogs = nullptr;         // null: Qt's message boxes and file dialogs
    std::string functionLibraryPath;    // empty: FunctionLibraryPathOf the data folders
    // With runDirectory: the user's data folder, which then keeps the changed normal template
    // and picture library as a package installation does. Empty: they are written in place.
    std::string userDataDirectory;
    LanguageSources language{}; // --lang and the locale; all empty: Chinese
    GuideLaunch launchGuide{};  // empty: DesktopGuideLaunch()
};

// The program: owns the one document, the application state, the canvas and its renderer, the
// dialogs and the main window, and connects the menus to their commands. Constructing it runs
// the start-up; the caller then runs the event loop.
class MivaroApplication {
public:
    explicit MivaroApplication(StartupOptions options);
    ~MivaroApplication();
    MivaroApplication(const MivaroApplication&) = delete;
    MivaroApplication& operator=(const MivaroApplication&) = delete;

    Document& document() { return document_; }
    ApplicationState& state() { return state_; }
    RasterCanvas& canvas() { return canvas_; }
    Renderer& renderer() { return renderer_; }
    MainWindow& mainWindow() { return *mainWindow_; }
    FileCommands& fileCommands() { return fileCommands_; }
    DrawController& draws() { return *draws_; }
    FunctionLibrary& functionLibrary() { return *functionLibrary_; }
    LibraryWindows& libraries() { return *libraries_; }
    CanvasToolsController& canvasTools() { return *canvasTools_; }
    UndoHistory& history() { return history_; }

    // "使用指南(&U)": the user guide in the user's browser, or in a window of the program's
    // own when no browser shows it.
    void Help();
    // "关于(&A)...".
    void About();
    // RefreshWindows: the tool windows show the document again after New or Open.
    void RefreshWindows();
    // "高级设置", modal; opened from the general options' "高级" and the drawing record's
    // "参数设置".
    void OpenAdvancedSettings();
    // Every zoom and pan: changes only the unit sizes and the origin, marks the document
    // modified, redraws and shows the new values in the windows.
    void applyView(const ViewPlacement& view);
    ViewCommands& viewCommands() { return *viewCommands_; }
    // "撤销" and "重做": the windows show the document again, and the canvas is drawn again
    // when the step changed what a Draw shows.
    void Undo();
    void Redo();

private:
    void Start(const StartupOptions& options);
    void ReadNormalTemplateOrDefaults();
    // Opens or creates the function library; the status bar tells where it went if not to its
    // usual place.
    void StartFunctionLibrary(const StartupOptions& options);
    // The user chose to change colours before overpainting a transformed drawing: "修改颜色"
    // opens modally, and the Draw goes on when it closes.
    void OpenColourChange();
    void ConnectMenus();
    // The canvas widget's mouse goes to the tools; picks show in the colour selection window.
    void ConnectCanvasTools();
    // A colour pick replaced colour slot `slot`: the colour selection window shows it.
    void ShowPickedColour(int slot, int colour);
    // The drawing record window's buttons: Draw or Redraw, and the advanced settings.
    void ConnectToolWindows();
    // Runs a command unless a Draw is running.
    void Guarded(void (FileCommands::*command)());
    // Zoom, pan, the readout and the View menu's items for them.
    void ConnectView();
    // "原始大小": the normal template's units and origin when it is in use, else the defaults.
    ViewPlacement OriginalView() const;
    // The windows' rules record their changes into the undo history; the Edit menu follows it.
    void ConnectUndoHistory();
    void ShowUndoneOrRedone(bool redraw);
    void ShowUndoItems();
    // "视图" → "语言": remembered for the next start.
    void ConnectLanguageMenu();

    const DataFolders folders_;
    const std::string runDirectory_;
    // Before the windows: they take their texts in the chosen language when made.
    InterfaceTranslation translation_;
    Document document_;
    ApplicationState state_;
    UndoHistory history_;
    PosixFileStore files_;
    Gb18030Codec codec_;
    RasterCanvas canvas_;
    Renderer renderer_;
    // Opened once at start-up and kept open; they outlive the windows that use them.
    std::unique_ptr<FunctionLibrary> functionLibrary_;
    std::unique_ptr<LibraryWindows> libraries_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<QtDialogs> qtDialogs_;
    Dialogs& dialogs_;
    WindowContext windowContext_;
    DocumentFileContext fileContext_;
    FileCommands fileCommands_;
    std::unique_ptr<DrawController> draws_;
    std::unique_ptr<ExportCommands> exports_;
    std::unique_ptr<AnalysisController> analysis_;
    ForwardingEntryAppender recordAppender_;
    ToolTargets toolTargets_;
    // Declared last: it goes before the windows whose rules and canvas it uses.
    std::unique_ptr<CanvasToolsController> canvasTools_;
    std::unique_ptr<ViewCommands> viewCommands_;
    GuideLaunch launchGuide_;
    QPointer<GuideWindow> guide_; // made at the first need, owned by the main window
};

} // namespace mivaro
