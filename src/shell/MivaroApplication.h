#pragma once

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "files/DocumentFile.h"
#include "platform/Gb18030Codec.h"
#include "platform/PosixFileStore.h"
#include "platform/RasterCanvas.h"
#include "platform/WindowContext.h"
#include "render/Renderer.h"
#include "shell/FileCommands.h"

#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

namespace mivaro {

class DrawController;
class MainWindow;
class QtDialogs;

struct StartupOptions {
    std::vector<std::string> arguments; // the command line without the program's path
    std::string runDirectory;           // empty: the executable's folder
    std::string executablePath;         // empty: the running executable
    Dialogs* dialogs = nullptr;         // null: Qt's message boxes and file dialogs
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

    // "使用指南(&U)": the user guide in the user's browser.
    void Help();
    // "关于(&A)...".
    void About();
    // RefreshWindows: the tool windows show the document again after New or Open.
    void RefreshWindows();

private:
    void Start(const StartupOptions& options);
    void ReadNormalTemplateOrDefaults();
    // The user chose to change colours before overpainting a transformed drawing: the
    // colour-change window "修改颜色" opens here modally. Until it exists the Draw goes on.
    void OpenColourChange();
    void ConnectMenus();
    // The tool windows' requests that the application carries out.
    void ConnectToolWindows();
    // "高级设置", opened the modal way and without an owner.
    void OpenAdvancedSettings();
    // Runs a command unless a Draw is running.
    void Guarded(void (FileCommands::*command)());

    QTranslator qtTranslation_;
    const std::string runDirectory_;
    Document document_;
    ApplicationState state_;
    PosixFileStore files_;
    Gb18030Codec codec_;
    RasterCanvas canvas_;
    Renderer renderer_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<QtDialogs> qtDialogs_;
    Dialogs& dialogs_;
    WindowContext windowContext_;
    DocumentFileContext fileContext_;
    FileCommands fileCommands_;
    std::unique_ptr<DrawController> draws_;
};

} // namespace mivaro
