/*
 * Creates and wires the whole program: document, state, canvas, renderer, main window, dialogs,
 * file and export commands, libraries, tool windows, undo history and analysis menu. Members are
 * initialised in their declaration order, so callbacks that reach mainWindow_ check for tool
 * windows that may not exist yet. Start runs in a fixed order because each step needs what earlier
 * steps made: exports before ConnectMenus, the function library and LibraryWindows before the tool
 * windows, and the tool windows before their connections, the undo history and the analysis
 * controller. Most commands that touch the document do nothing while a Draw runs.
 */
#include "shell/MivaroApplication.h"

#include "analysis/AnalysisController.h"
#include "files/DocumentFormat.h"
#include "library/FunctionLibraryStartup.h"
#include "library/LibraryWindows.h"
#include "library/PictureLibraryFile.h"
#include "platform/QtDialogs.h"
#include "platform/UiTextTranslation.h"
#include "record/DrawingRecordWindow.h"
#include "settings/AdvancedSettingsWindow.h"
#include "settings/ColourChangeWindow.h"
#include "settings/ColourSelectionWindow.h"
#include "settings/GeneralOptionsWindow.h"
#include "shell/AboutWindow.h"
#include "shell/CanvasDescription.h"
#include "shell/CanvasWidget.h"
#include "shell/CellEditShortcuts.h"
#include "shell/CoverWindow.h"
#include "shell/CurveViewSetting.h"
#include "shell/DrawController.h"
#include "shell/FileTypeRegistration.h"
#include "shell/MainWindow.h"
#include "shell/NormalModelSetting.h"
#include "shell/RunDirectoryLayout.h"
#include "shell/ToolWindows.h"
#include "shell/ViewCommands.h"
#include "tools/CanvasToolsController.h"
#include "tools/DesignWindow.h"
#include "tools/ToolsWindow.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QStandardPaths>
#include <QUrl>

namespace mivaro {
namespace {

// The canvas of the main window at its designed size, before the window is laid out.
constexpr int InitialCanvasWidth = 573;
// Width and height in pixels of the raster canvas passed to its constructor.
constexpr int InitialCanvasHeight = 341;

// A runDirectory given in the options sets both folders as given. Otherwise they come from the
// executable's folder and Qt's per-user application data location.
DataFolders DataFoldersOf(const StartupOptions& options) {
    if (!options.runDirectory.empty())
        return {options.runDirectory, options.userDataDirectory};
    return DataFoldersFor(
        QCoreApplication::applicationDirPath().toStdString(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
}

// The analysis menu's view of the main window: its menus, status bar, canvas and Draw runner.
AnalysisHost AnalysisHostOf(MainWindow& window, DrawController& draws) {
    // The View menu is found as the QMenu among the drawing record item's associated objects; it
    // stays null if none is a QMenu.
    QMenu* viewMenu = nullptr;
    for (QObject* owner : window.viewActions().drawingRecord->associatedObjects())
        if ((viewMenu = qobject_cast<QMenu*>(owner)))
            break;
    CanvasWidget& canvas = window.canvasWidget();
    // The callbacks capture `draws` and `canvas` by reference, so the host must not outlive the
    // DrawController or the canvas widget.
    return AnalysisHost{
        window,
        viewMenu,
        window,
        window.statusText(),
        window.statusDetail(),
        canvas,
        [&draws](const std::function<void(const DrawProgress&)>& work) {
            return draws.RunMonitored(work);
        },
        [&canvas](std::function<void(QPainter&)> painter) {
            canvas.setOverlayPainter(std::move(painter));
        },
        [&canvas](std::function<void(const QMouseEvent&)> listener) {
            canvas.setPointerListener(std::move(listener));
        },
    };
}

} // namespace

// When the options supply dialogs, qtDialogs_ stays null and dialogs_ refers to the supplied ones.
// Otherwise it refers to Qt dialogs owned by the main window.
MivaroApplication::MivaroApplication(StartupOptions options)
    : folders_(DataFoldersOf(options)), runDirectory_(folders_.runDirectory),
      translation_(options.language, runDirectory_), history_(document_, state_),
      canvas_(InitialCanvasWidth, InitialCanvasHeight),
      renderer_(canvas_, document_, state_,
                RendererHooks{&files_,
                              [this](std::size_t number) {
                                  // The renderer passes a record entry number. This is skipped
                                  // until Start has created the tool windows.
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
                       // The file commands' caption callback sets the main window's title directly
                       // from the caption they compose.
                       mainWindow_->setWindowTitle(QString::fromStdString(caption));
                   },
                   ApplicationTranslation()},
      fileCommands_(
          fileContext_, canvas_,
          [this] {
              // New and Open: the history belongs to the document that was there before.
              history_.clear();
              // RefreshWindows does nothing while the tool windows do not exist yet.
              RefreshWindows();
          },
          DataFileOf(folders_, NormalTemplateInRunDirectory)),
      draws_(std::make_unique<DrawController>(renderer_, dialogs_, mainWindow_->canvasWidget(),
                                              mainWindow_->statusText(),
                                              [this] { OpenColourChange(); })),
      toolTargets_{canvas_, renderer_.mapper(), mainWindow_->canvasWidget(), recordAppender_},
      launchGuide_(options.launchGuide ? options.launchGuide : DesktopGuideLaunch()) {
    // All the wiring happens here, after every member exists, so each step can use any member.
    Start(options);
}

MivaroApplication::~MivaroApplication() = default;

void MivaroApplication::Start(const StartupOptions& options) {
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/mivaro/mivaro.png")));
    // exports_ needs draws_ and the main window from the initialiser list. It must exist before
    // ConnectMenus, which calls its setBreakAtPoles.
    exports_ = std::make_unique<ExportCommands>(document_, state_, files_, dialogs_, *mainWindow_,
                                                canvas_, *draws_);
    fileCommands_.setVectorPictures(
        [this](ExportFormat format) { return exports_->VectorFileBytes(format); });
    ConnectMenus();

    // An executable path given in the options overrides the real one. The path goes into the
    // file-type registration.
    const std::string executable = options.executablePath.empty()
                                       ? QCoreApplication::applicationFilePath().toStdString()
                                       : options.executablePath;
    // Registers into the per-user generic data location only when the system data directories do
    // not already know the types.
    if (!SystemKnowsFileTypes(SystemDataDirectories()))
        RegisterFileTypes(
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString(),
            executable, runDirectory_);

    // Creates functionLibrary_ and libraries_, which the picture-library steps and the tool
    // windows below need.
    StartFunctionLibrary(options);
    state_.runDirectory = runDirectory_;
    ReadNormalTemplateOrDefaults();

    // A template named here asks its question once: the document is read once, before the
    // tool windows read it into their controls. Its path is made absolute, so that the caption
    // always shows the full path.
    const QFileInfo documentArgument(
        options.arguments.empty() ? QString() : QString::fromStdString(options.arguments.front()));
    // Only the first argument is tried, and only when it names an existing file.
    if (documentArgument.isFile())
        ReadDocument(fileContext_, documentArgument.absoluteFilePath().toStdString(), true);

    const DataFile pictureLibrary = DataFileOf(folders_, PictureLibraryInRunDirectory);
    // A user copy is handed to the library windows only when DataFileOf names one.
    if (!pictureLibrary.userCopy.empty())
        libraries_->setPictureFileCopy(pictureLibrary.userCopy);
    const std::string pictureFile = pictureLibrary.readPath();
    PictureLibraryRead pictures = ReadPictureLibrary(pictureFile, files_, codec_);
    state_.pictureLibrary = std::move(pictures.items);
    // The state keeps whatever items the read returned. The message is appended, so the function
    // library's note set in StartFunctionLibrary stays in front of it.
    if (pictures.status == PictureLibraryFileStatus::Unreadable) {
        libraries_->setPictureFileUnreadable();
        QLabel& status = mainWindow_->statusText();
        status.setText(status.text() +
                       QCoreApplication::translate(
                           "MivaroApplication",
                           "图片库文件 %1 无法读取，图片库暂时为空；这次运行不会写入这个文件。")
                           .arg(QString::fromStdString(pictureFile)));
    }

    // The cover window is owned by the main window and shown before the tool windows are built.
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
    ConnectView();
    // Screen readers hear what the canvas shows; a zoom or a pan ends with a Redraw too, and a
    // new size shows more or less of the plane.
    const auto describeCanvas = [this] {
        mainWindow_->canvasWidget().setAccessibleDescription(CanvasDescription(
            document_.record.size(), VisibleRangesOf(renderer_.mapper(), document_.settings,
                                                     canvas_.width(), canvas_.height())));
    };
    QObject::connect(draws_.get(), &DrawController::finished, mainWindow_.get(), describeCanvas);
    QObject::connect(&mainWindow_->canvasWidget(), &CanvasWidget::canvasResized, mainWindow_.get(),
                     describeCanvas);
    // Done before showMaximized, as MainWindow::restoreDocking requires.
    mainWindow_->restoreDocking();
    // Needs the tool windows and draws_. The analysis controller then shares the same change log.
    ConnectUndoHistory();
    analysis_ = std::make_unique<AnalysisController>(
        document_, renderer_, AnalysisHostOf(*mainWindow_, *draws_),
        mainWindow_->toolWindows()->drawingRecord(), dialogs_);
    analysis_->setChangeLog(&history_.log());
    mainWindow_->showMaximized();
    ToolWindows& windows = *mainWindow_->toolWindows();
    // startLayout comes after showMaximized, so placing the tool windows around the main window
    // uses the window as shown.
    mainWindow_->startLayout();
    windows.design().showFunctionPage();
    windows.generalOptions().setAdvancedSettingsOpener([this] { OpenAdvancedSettings(); });
    // The state and the tools window are set to the same tool so that they agree from the start.
    state_.currentTool = ToolKind::AddFunction;
    windows.tools().showTool(ToolKind::AddFunction);
    renderer_.mapper().UpdateSampleRange();
    describeCanvas();

    // The earlier steps here (reading the template and the document, laying out the windows) may
    // set these flags and push history steps. Clearing them last leaves the start-up document
    // unmodified, with nothing to undo.
    state_.canvasHasImage = false;
    state_.transformChanged = false;
    state_.documentModified = false;
    history_.clear();
}

void MivaroApplication::StartFunctionLibrary(const StartupOptions& options) {
    // A library path given in the options overrides the path derived from the folders.
    const std::string path = options.functionLibraryPath.empty() ? FunctionLibraryPathOf(folders_)
                                                                 : options.functionLibraryPath;
    // An installed program started from a read-only folder keeps its library with the user's
    // data instead.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // With no writable application data location the fallback is empty.
    const std::string fallback =
        dataFolder.isEmpty() ? std::string() : dataFolder.toStdString() + "/fundb.edb";
    StartedFunctionLibrary started = mivaro::StartFunctionLibrary(path, fallback, &dialogs_);
    functionLibrary_ = std::move(started.library);
    // The note replaces the whole status text; Start later appends the picture-library message to
    // it.
    mainWindow_->statusText().setText(QString::fromStdString(started.note));
    libraries_ =
        std::make_unique<LibraryWindows>(windowContext_, *functionLibrary_, files_, codec_);
}

void MivaroApplication::ReadNormalTemplateOrDefaults() {
    const std::string normalTemplate =
        DataFileOf(folders_, NormalTemplateInRunDirectory).readPath();
    // Because of the short-circuit, the template is not read at all when the setting file is
    // missing; the defaults apply then too.
    const std::string setting = EnsureNormalModelSetting(NormalTemplatePath(runDirectory_));
    // A template that exists but cannot be read would leave unit sizes of 0, which cannot be
    // drawn: the built-in defaults are the better start.
    if (!files_.exists(setting) ||
        ReadDocument(fileContext_, normalTemplate, false) == ReadOutcome::NotRead)
        ApplyBuiltInDefaults(document_.settings);
}

// Every command wired here that writes, exports or edits a library checks isDrawing itself or goes
// through Guarded. Draw, Redraw, Clear, Help and About go straight through, and Undo and Redo
// check inside.
void MivaroApplication::ConnectMenus() {
    const MainWindowActions& actions = mainWindow_->actions();
    QObject::connect(actions.newDocument, &QAction::triggered,
                     [this] { Guarded(&FileCommands::New); });
    QObject::connect(actions.open, &QAction::triggered, [this] { Guarded(&FileCommands::Open); });
    // The history marks the saved point only when Save reports success.
    QObject::connect(actions.save, &QAction::triggered, [this] {
        if (!draws_->isDrawing() && fileCommands_.Save())
            history_.documentSaved();
    });
    // Guarded returns nothing, so the outcome is read from documentModified afterwards.
    QObject::connect(actions.saveAs, &QAction::triggered, [this] {
        Guarded(&FileCommands::SaveAs);
        // A Save As that wrote the file leaves the document unmodified.
        if (!state_.documentModified)
            history_.documentSaved();
    });
    QObject::connect(actions.saveAsTemplate, &QAction::triggered,
                     [this] { Guarded(&FileCommands::SaveAsTemplate); });
    QObject::connect(actions.saveImage, &QAction::triggered,
                     [this] { Guarded(&FileCommands::SaveImage); });
    QObject::connect(actions.exportImage, &QAction::triggered, [this] {
        if (!draws_->isDrawing())
            exports_->ExportImage();
    });
    QObject::connect(actions.print, &QAction::triggered, [this] {
        if (!draws_->isDrawing())
            exports_->Print();
    });
    // Exit closes the window, so it passes through closeEvent and the close query.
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
    QObject::connect(actions.undo, &QAction::triggered, [this] { Undo(); });
    QObject::connect(actions.redo, &QAction::triggered, [this] { Redo(); });
    QObject::connect(actions.help, &QAction::triggered, [this] { Help(); });
    QObject::connect(actions.about, &QAction::triggered, [this] { About(); });
    // The renderer and the exports share one value. The mark is set before `toggled` is connected,
    // so the value read at start is not written back.
    QAction* breakAtPoles = mainWindow_->viewActions().breakAtPoles;
    breakAtPoles->setChecked(ReadBreakAtPolesSetting());
    renderer_.setBreakAtPoles(breakAtPoles->isChecked());
    exports_->setBreakAtPoles(breakAtPoles->isChecked());
    QObject::connect(breakAtPoles, &QAction::toggled, [this](bool on) {
        renderer_.setBreakAtPoles(on);
        exports_->setBreakAtPoles(on);
        WriteBreakAtPolesSetting(on);
    });
    // Refused while a Draw runs; otherwise the file commands' CloseQuery decides.
    mainWindow_->setCloseQuery(
        [this] { return !draws_->isDrawing() && fileCommands_.CloseQuery(); });
    ConnectLanguageMenu();
}

void MivaroApplication::ConnectLanguageMenu() {
    const ViewActions& view = mainWindow_->viewActions();
    // The mark shows the language actually running, which a newly remembered choice changes only
    // at the next start.
    const bool english = translation_.language() == InterfaceLanguage::English;
    (english ? view.languageEnglish : view.languageChinese)->setChecked(true);
    // Only writes the setting and tells the user; nothing in this run is retranslated. The
    // exclusive group moves the mark at once.
    const auto choose = [this](InterfaceLanguage language) {
        WriteLanguageSetting(language);
        dialogs_.showMessage(
            QCoreApplication::translate("MivaroApplication", "界面语言将在下次启动 Mivaro 时更换。")
                .toStdString(),
            QCoreApplication::translate("MivaroApplication", "提示").toStdString(),
            MessageButtons::Ok, MessageIcon::Information);
    };
    QObject::connect(view.languageChinese, &QAction::triggered,
                     [choose] { choose(InterfaceLanguage::Chinese); });
    QObject::connect(view.languageEnglish, &QAction::triggered,
                     [choose] { choose(InterfaceLanguage::English); });
}

void MivaroApplication::ConnectToolWindows() {
    DrawingRecordWindow& record = mainWindow_->toolWindows()->drawingRecord();
    QObject::connect(&record, &DrawingRecordWindow::drawRequested, [this] { draws_->Draw(); });
    QObject::connect(&record, &DrawingRecordWindow::redrawRequested, [this] { draws_->Redraw(); });
    QObject::connect(&record, &DrawingRecordWindow::advancedSettingsRequested,
                     [this] { OpenAdvancedSettings(); });
    // The selected entry's first finding, where a running Draw does not show its progress.
    QObject::connect(&record, &DrawingRecordWindow::findingShown, [this](const QString& message) {
        // While a Draw runs, the status text keeps the Draw's progress.
        if (!draws_->isDrawing())
            mainWindow_->statusText().setText(message);
    });
}

void MivaroApplication::ConnectCanvasTools() {
    ToolWindows& windows = *mainWindow_->toolWindows();
    // Colours picked on the canvas come back through ShowPickedColour.
    canvasTools_ = std::make_unique<CanvasToolsController>(
        mainWindow_->canvasWidget(), windowContext_, toolTargets_, windows.design(),
        [this](int slot, int colour) { ShowPickedColour(slot, colour); });
    mainWindow_->canvasWidget().setMouseHandler(canvasTools_.get());
}

// Every control that changes the document records its changes into the one change log.
void MivaroApplication::ConnectUndoHistory() {
    ChangeLog* log = &history_.log();
    ToolWindows& windows = *mainWindow_->toolWindows();
    windows.drawingRecord().grids().setChangeLog(log);
    windows.generalOptions().rules().setChangeLog(log);
    windows.colourSelection().rules().setChangeLog(log);
    DesignWindow& design = windows.design();
    design.pencilThickness().setChangeLog(log, document_,
                                          QT_TRANSLATE_NOOP("UndoCaption", "铅笔粗细"));
    design.eraserThickness().setChangeLog(log, document_,
                                          QT_TRANSLATE_NOOP("UndoCaption", "橡皮粗细"));
    design.colourPick().setChangeLog(log);
    draws_->setAroundDraw([this] { history_.beforeDraw(); }, [this] { history_.afterDraw(); });

    // The history outlives the main window, whose menu items these are.
    QUndoStack& stack = history_.stack();
    MainWindow* items = mainWindow_.get();
    // canUndoChanged and undoTextChanged have different parameter types, so their member pointers
    // cannot share one initializer list; hence the separate loops. Each signal re-reads the whole
    // state.
    for (const auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
        QObject::connect(&stack, signal, items, [this] { ShowUndoItems(); });
    for (const auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
        QObject::connect(&stack, signal, items, [this] { ShowUndoItems(); });
    // Sets the items once before any signal arrives.
    ShowUndoItems();
}

void MivaroApplication::ShowUndoItems() {
    const QUndoStack& stack = history_.stack();
    const MainWindowActions& actions = mainWindow_->actions();
    actions.undo->setEnabled(stack.canUndo());
    // Uses the same source strings in context "MainWindow" as createMenus' tr(), so one
    // translation serves both. For example, undo text "平移" gives "撤销 平移(&U)".
    actions.undo->setText(
        stack.canUndo()
            ? QCoreApplication::translate("MainWindow", "撤销 %1(&U)").arg(stack.undoText())
            : QCoreApplication::translate("MainWindow", "撤销(&U)"));
    actions.redo->setEnabled(stack.canRedo());
    actions.redo->setText(
        stack.canRedo()
            ? QCoreApplication::translate("MainWindow", "重做 %1(&R)").arg(stack.redoText())
            : QCoreApplication::translate("MainWindow", "重做(&R)"));
}

void MivaroApplication::Undo() {
    if (!draws_->isDrawing() && history_.stack().canUndo())
        ShowUndoneOrRedone(history_.undo());
}

void MivaroApplication::Redo() {
    if (!draws_->isDrawing() && history_.stack().canRedo())
        ShowUndoneOrRedone(history_.redo());
}

// When the undone or redone step needs a Redraw, draw recording is off only for that Redraw and
// turned back on right after it.
void MivaroApplication::ShowUndoneOrRedone(bool redraw) {
    RefreshWindows();
    // The advanced settings' OK keeps these outside the document in step with it.
    renderer_.mapper().UpdateSampleRange();
    if (redraw) {
        history_.setRecordDraws(false);
        draws_->Redraw();
        history_.setRecordDraws(true);
    }
}

void MivaroApplication::ShowPickedColour(int slot, int colour) {
    ColourSelectionWindow& colourSelection = mainWindow_->toolWindows()->colourSelection();
    if (!colourSelection.isHidden())
        colourSelection.showColour(slot - 1, colour); // slots count from 1, indices from 0
}

// Runs the member command only while no Draw runs.
void MivaroApplication::Guarded(void (FileCommands::*command)()) {
    if (!draws_->isDrawing())
        (fileCommands_.*command)();
}

void MivaroApplication::RefreshWindows() {
    if (ToolWindows* windows = mainWindow_->toolWindows())
        windows->refresh();
}

void MivaroApplication::OpenAdvancedSettings() {
    // The second hook shows a new axis size in the general options window only while its View item
    // is checked.
    const AdvancedSettingsHooks hooks{
        [this] { renderer_.mapper().UpdateSampleRange(); },
        [this](int axisSize) {
            ToolWindows* windows = mainWindow_->toolWindows();
            if (windows && mainWindow_->viewActions().generalOptions->isChecked())
                windows->generalOptions().showAxisSize(axisSize);
        }};
    AdvancedSettingsWindow window(windowContext_, hooks);
    // The step object lives until the end of this method, so it spans the whole modal run of the
    // dialog.
    const SettingsStep step(&history_.log(), document_,
                            QT_TRANSLATE_NOOP("UndoCaption", "高级设置"));
    windowContext_.modal.runModal(window);
}

void MivaroApplication::ConnectView() {
    viewCommands_ = std::make_unique<ViewCommands>(
        mainWindow_->canvasWidget(), renderer_.mapper(), document_.settings, *draws_,
        mainWindow_->statusDetail(),
        ViewCommands::Hooks{[this](const ViewPlacement& view) { applyView(view); },
                            [this] { return OriginalView(); }});
    const ViewActions& view = mainWindow_->viewActions();
    QObject::connect(view.zoomIn, &QAction::triggered, [this] { viewCommands_->zoomIn(); });
    QObject::connect(view.zoomOut, &QAction::triggered, [this] { viewCommands_->zoomOut(); });
    QObject::connect(view.originalSize, &QAction::triggered,
                     [this] { viewCommands_->originalSize(); });

    const MainWindowActions& actions = mainWindow_->actions();
    // Installed on qApp with the main window as parent, so it is deleted with the window.
    qApp->installEventFilter(new CellEditShortcuts({actions.save, actions.saveAs},
                                                   {actions.newDocument, actions.open, actions.exit,
                                                    actions.draw, actions.redraw, actions.help,
                                                    view.zoomIn, view.zoomOut, view.originalSize},
                                                   mainWindow_.get()));
}

// Ignored while drawing. The old settings are copied first so the change log gets both states;
// then the sample range is updated, the canvas redrawn and the tool windows refreshed.
void MivaroApplication::applyView(const ViewPlacement& view) {
    if (draws_->isDrawing())
        return;
    const DocumentSettings before = document_.settings;
    document_.settings.unitSize = view.unitSize;
    document_.settings.origin = view.origin;
    state_.documentModified = true;
    // A change of unit sizes is a zoom (wheel, menu or original size); the origin alone, a pan.
    history_.log().settingsChanged(before.unitSize == view.unitSize
                                       ? QT_TRANSLATE_NOOP("UndoCaption", "平移")
                                       : QT_TRANSLATE_NOOP("UndoCaption", "缩放"),
                                   before, document_.settings);
    renderer_.mapper().UpdateSampleRange();
    draws_->Redraw();
    RefreshWindows();
}

// Falls back to the built-in defaults when the setting file is missing, the template cannot be
// read or parsed, or either unit size is below 1. For example, a template with unit sizes {0, 40}
// gives the defaults.
ViewPlacement MivaroApplication::OriginalView() const {
    // The same template the start-up reads, under the same condition.
    const std::string normalTemplate =
        DataFileOf(folders_, NormalTemplateInRunDirectory).readPath();
    if (files_.exists(EnsureNormalModelSetting(NormalTemplatePath(runDirectory_))))
        if (const std::optional<std::string> bytes = files_.readAll(normalTemplate)) {
            const ParsedDocument parsed = ParseDocumentBytes(*bytes, codec_);
            if (parsed.status == ParseStatus::Ok && parsed.document.settings.unitSize[0] >= 1 &&
                parsed.document.settings.unitSize[1] >= 1)
                return {parsed.document.settings.unitSize, parsed.document.settings.origin};
        }
    Document defaults;
    ApplyBuiltInDefaults(defaults.settings);
    return {defaults.settings.unitSize, defaults.settings.origin};
}

void MivaroApplication::OpenColourChange() {
    ColourChangeWindow window(windowContext_, mainWindow_.get());
    {
        // The inner block ends the step before the colour-selection window is updated. A rejected
        // dialog returns from within it.
        const SettingsStep step(&history_.log(), document_,
                                QT_TRANSLATE_NOOP("UndoCaption", "修改颜色"));
        if (windowContext_.modal.runModal(window) != QDialog::Accepted)
            return;
    }
    // Only the foreground and axis colour slots are shown again. These slot values go to
    // showColour as indices, unlike ShowPickedColour's 1-based slots.
    if (ToolWindows* windows = mainWindow_->toolWindows())
        for (const int slot : {ForegroundColour, AxisColour})
            windows->colourSelection().showColour(slot,
                                                  document_.settings.colours[std::size_t(slot)]);
}

void MivaroApplication::Help() {
    // The default QLocale, set by InterfaceTranslation, tells whether the interface speaks
    // English; the existence test picks among the candidate page paths.
    const QString page = QString::fromStdString(LocalisedHelpPagePath(
        runDirectory_, QLocale().language() == QLocale::English,
        [](const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }));
    // Without a browser the guide shows here: F1 always answers. The browser's opener may fail
    // long after this returns, when the program may be gone.
    const QPointer<MainWindow> window = mainWindow_.get();
    launchGuide_(page, [this, window, page] {
        if (!window)
            return;
        if (!guide_)
            guide_ = new GuideWindow(window);
        guide_->showPage(page);
    });
}

void MivaroApplication::About() {
    // Runs through the main window's runModal, so the tool windows are disabled while the box is
    // open.
    AboutWindow about;
    mainWindow_->runModal(about);
}

} // namespace mivaro
