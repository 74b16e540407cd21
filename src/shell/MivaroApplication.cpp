#include "shell/MivaroApplication.h"

#include "library/FunctionLibraryStartup.h"
#include "library/LibraryWindows.h"
#include "library/PictureLibraryFile.h"
#include "platform/QtDialogs.h"
#include "record/DrawingRecordWindow.h"
#include "settings/AdvancedSettingsWindow.h"
#include "settings/ColourChangeWindow.h"
#include "settings/ColourSelectionWindow.h"
#include "settings/GeneralOptionsWindow.h"
#include "shell/AboutWindow.h"
#include "shell/CanvasWidget.h"
#include "shell/CoverWindow.h"
#include "shell/DrawController.h"
#include "shell/FileTypeRegistration.h"
#include "shell/MainWindow.h"
#include "shell/NormalModelSetting.h"
#include "shell/RunDirectoryLayout.h"
#include "shell/ToolWindows.h"
#include "tools/CanvasToolsController.h"
#include "tools/DesignWindow.h"
#include "tools/ToolsWindow.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QUrl>

namespace mivaro {
namespace {

// The canvas of the main window at its designed size, before the window is laid out.
constexpr int InitialCanvasWidth = 573;
constexpr int InitialCanvasHeight = 341;

std::string RunDirectoryOf(const StartupOptions& options) {
    if (!options.runDirectory.empty())
        return options.runDirectory;
    return QCoreApplication::applicationDirPath().toStdString();
}

} // namespace

MivaroApplication::MivaroApplication(StartupOptions options)
    : runDirectory_(RunDirectoryOf(options)), canvas_(InitialCanvasWidth, InitialCanvasHeight),
      renderer_(canvas_, document_, state_,
                RendererHooks{&files_,
                              [this](std::size_t number) {
                                  if (ToolWindows* windows = mainWindow_->toolWindows())
                                      windows->drawingRecord().showEntry(number);
                              }}),
      mainWindow_(std::make_unique<MainWindow>(canvas_)),
      qtDialogs_(options.dialogs ? nullptr : std::make_unique<QtDialogs>(mainWindow_.get())),
      dialogs_(options.dialogs ? *options.dialogs : *qtDialogs_), windowContext_{document_, state_,
                                                                                 dialogs_,
                                                                                 *mainWindow_},
      fileContext_{document_,
                   state_,
                   dialogs_,
                   files_,
                   codec_,
                   [this](const std::string& caption) {
                       mainWindow_->setWindowTitle(QString::fromStdString(caption));
                   }},
      fileCommands_(
          fileContext_, canvas_, [this] { RefreshWindows(); }, NormalTemplatePath(runDirectory_)),
      draws_(std::make_unique<DrawController>(renderer_, dialogs_, mainWindow_->canvasWidget(),
                                              mainWindow_->statusText(),
                                              [this] { OpenColourChange(); })),
      toolTargets_{canvas_, renderer_.mapper(), mainWindow_->canvasWidget(), recordAppender_} {
    Start(options);
}

MivaroApplication::~MivaroApplication() = default;

void MivaroApplication::Start(const StartupOptions& options) {
    // Qt's own buttons and dialogs speak Chinese like the rest of the program.
    if (qtTranslation_.load(QStringLiteral("qtbase_zh_CN"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslation_);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/mivaro/mivaro.png")));
    ConnectMenus();

    const std::string executable = options.executablePath.empty()
                                       ? QCoreApplication::applicationFilePath().toStdString()
                                       : options.executablePath;
    RegisterFileTypes(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString(),
        executable, runDirectory_);

    StartFunctionLibrary(options);
    state_.runDirectory = runDirectory_;
    ReadNormalTemplateOrDefaults();

    // A template named here asks its question once: the document is read once, before the
    // tool windows read it into their controls. Its path is made absolute, so that the caption
    // always shows the full path.
    const QFileInfo documentArgument(
        options.arguments.empty() ? QString() : QString::fromStdString(options.arguments.front()));
    if (documentArgument.isFile())
        ReadDocument(fileContext_, documentArgument.absoluteFilePath().toStdString(), true);

    state_.pictureLibrary = LoadPictureLibrary(PictureLibraryPath(runDirectory_), files_, codec_);

    auto* cover = new CoverWindow(mainWindow_.get());
    cover->show();
    mainWindow_->createToolWindows(
        windowContext_, toolTargets_,
        DesignLibraries{*functionLibrary_, [this] { return libraries_->BrowsePictureLibrary(); },
                        files_});
    // "关闭" in "函数处理" refills the function page's list of library functions.
    libraries_->setFunctionListChanged(
        [this] { mainWindow_->toolWindows()->design().refillFunctionList(); });
    // The record grid tells of IMAGE entries whose picture it cannot read.
    mainWindow_->toolWindows()->drawingRecord().grids().record.setPictureFiles(files_);
    // The tools' entries now go through the drawing record window, which shows them.
    recordAppender_.forwardTo(mainWindow_->toolWindows()->drawingRecord().appender());
    ConnectCanvasTools();
    ConnectToolWindows();
    mainWindow_->showMaximized();
    ToolWindows& windows = *mainWindow_->toolWindows();
    windows.placeAround(*mainWindow_);
    windows.showAll();
    windows.design().showFunctionPage();
    windows.generalOptions().setAdvancedSettingsOpener([this] { OpenAdvancedSettings(); });
    state_.currentTool = ToolKind::AddFunction;
    windows.tools().showTool(ToolKind::AddFunction);
    renderer_.mapper().UpdateSampleRange();

    state_.canvasHasImage = false;
    state_.transformChanged = false;
    state_.documentModified = false;
}

void MivaroApplication::StartFunctionLibrary(const StartupOptions& options) {
    const std::string path =
        options.functionLibraryPath.empty() ? "dat/fundb.edb" : options.functionLibraryPath;
    // An installed program started from a read-only folder keeps its library with the user's
    // data instead.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const std::string fallback =
        dataFolder.isEmpty() ? std::string() : dataFolder.toStdString() + "/fundb.edb";
    StartedFunctionLibrary started = mivaro::StartFunctionLibrary(path, fallback);
    functionLibrary_ = std::move(started.library);
    mainWindow_->statusText().setText(QString::fromStdString(started.note));
    libraries_ =
        std::make_unique<LibraryWindows>(windowContext_, *functionLibrary_, files_, codec_);
}

void MivaroApplication::ReadNormalTemplateOrDefaults() {
    const std::string normalTemplate = NormalTemplatePath(runDirectory_);
    const std::string setting = EnsureNormalModelSetting(normalTemplate);
    // A template that exists but cannot be read would leave unit sizes of 0, which cannot be
    // drawn: the built-in defaults are the better start.
    if (!files_.exists(setting) ||
        ReadDocument(fileContext_, normalTemplate, false) == ReadOutcome::NotRead)
        ApplyBuiltInDefaults(document_.settings);
}

void MivaroApplication::ConnectMenus() {
    const MainWindowActions& actions = mainWindow_->actions();
    QObject::connect(actions.newDocument, &QAction::triggered,
                     [this] { Guarded(&FileCommands::New); });
    QObject::connect(actions.open, &QAction::triggered, [this] { Guarded(&FileCommands::Open); });
    QObject::connect(actions.save, &QAction::triggered, [this] {
        if (!draws_->isDrawing())
            fileCommands_.Save();
    });
    QObject::connect(actions.saveAs, &QAction::triggered,
                     [this] { Guarded(&FileCommands::SaveAs); });
    QObject::connect(actions.saveAsTemplate, &QAction::triggered,
                     [this] { Guarded(&FileCommands::SaveAsTemplate); });
    QObject::connect(actions.saveImage, &QAction::triggered,
                     [this] { Guarded(&FileCommands::SaveImage); });
    QObject::connect(actions.exit, &QAction::triggered, mainWindow_.get(), &QWidget::close);
    QObject::connect(actions.draw, &QAction::triggered, [this] { draws_->Draw(); });
    QObject::connect(actions.redraw, &QAction::triggered, [this] { draws_->Redraw(); });
    QObject::connect(actions.clear, &QAction::triggered, [this] { draws_->Clear(); });
    QObject::connect(actions.editFunctionLibrary, &QAction::triggered, [this] {
        if (!draws_->isDrawing())
            libraries_->EditFunctionLibrary();
    });
    QObject::connect(actions.editPictureLibrary, &QAction::triggered, [this] {
        if (!draws_->isDrawing())
            libraries_->EditPictureLibrary();
    });
    QObject::connect(actions.help, &QAction::triggered, [this] { Help(); });
    QObject::connect(actions.about, &QAction::triggered, [this] { About(); });
    mainWindow_->setCloseQuery(
        [this] { return !draws_->isDrawing() && fileCommands_.CloseQuery(); });
}

void MivaroApplication::ConnectToolWindows() {
    DrawingRecordWindow& record = mainWindow_->toolWindows()->drawingRecord();
    QObject::connect(&record, &DrawingRecordWindow::drawRequested, [this] { draws_->Draw(); });
    QObject::connect(&record, &DrawingRecordWindow::redrawRequested, [this] { draws_->Redraw(); });
    QObject::connect(&record, &DrawingRecordWindow::advancedSettingsRequested,
                     [this] { OpenAdvancedSettings(); });
    // The selected entry's first finding, where a running Draw does not show its progress.
    QObject::connect(&record, &DrawingRecordWindow::findingShown, [this](const QString& message) {
        if (!draws_->isDrawing())
            mainWindow_->statusText().setText(message);
    });
}

void MivaroApplication::ConnectCanvasTools() {
    ToolWindows& windows = *mainWindow_->toolWindows();
    canvasTools_ = std::make_unique<CanvasToolsController>(
        mainWindow_->canvasWidget(), windowContext_, toolTargets_, windows.design(),
        [this](int slot, int colour) { ShowPickedColour(slot, colour); });
    mainWindow_->canvasWidget().setMouseHandler(canvasTools_.get());
}

void MivaroApplication::ShowPickedColour(int slot, int colour) {
    ColourSelectionWindow& colourSelection = mainWindow_->toolWindows()->colourSelection();
    if (!colourSelection.isHidden())
        colourSelection.showColour(slot - 1, colour); // slots count from 1, indices from 0
}

void MivaroApplication::Guarded(void (FileCommands::*command)()) {
    if (!draws_->isDrawing())
        (fileCommands_.*command)();
}

void MivaroApplication::RefreshWindows() {
    if (ToolWindows* windows = mainWindow_->toolWindows())
        windows->refresh();
}

void MivaroApplication::OpenAdvancedSettings() {
    const AdvancedSettingsHooks hooks{
        [this] { renderer_.mapper().UpdateSampleRange(); },
        [this](int axisSize) {
            ToolWindows* windows = mainWindow_->toolWindows();
            if (windows && mainWindow_->viewActions().generalOptions->isChecked())
                windows->generalOptions().showAxisSize(axisSize);
        }};
    AdvancedSettingsWindow window(windowContext_, hooks);
    windowContext_.modal.runModal(window);
}

void MivaroApplication::OpenColourChange() {
    ColourChangeWindow window(windowContext_, mainWindow_.get());
    if (windowContext_.modal.runModal(window) != QDialog::Accepted)
        return;
    if (ToolWindows* windows = mainWindow_->toolWindows())
        for (const int slot : {ForegroundColour, AxisColour})
            windows->colourSelection().showColour(slot,
                                                  document_.settings.colours[std::size_t(slot)]);
}

void MivaroApplication::Help() {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QString::fromStdString(HelpPagePath(runDirectory_))));
}

void MivaroApplication::About() {
    AboutWindow about;
    mainWindow_->runModal(about);
}

} // namespace mivaro
