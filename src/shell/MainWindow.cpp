#include "shell/MainWindow.h"

#include "files/DocumentFile.h"
#include "record/DrawingRecordWindow.h"
#include "settings/ColourSelectionWindow.h"
#include "settings/GeneralOptionsWindow.h"
#include "shell/CanvasWidget.h"
#include "shell/ToolWindows.h"
#include "tools/DesignWindow.h"
#include "tools/ToolsWindow.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace mivaro {
namespace {

constexpr int StatusDetailWidth = 200;

// Ties a tool window to its View item: the item shows and hides it, the close box unchecks it.
void BindViewItem(QAction* item, ToolWindow* window) {
    item->setChecked(true);
    QObject::connect(item, &QAction::triggered, window,
                     [window](bool checked) { window->setVisible(checked); });
    QObject::connect(window, &ToolWindow::hiddenByCloseBox, item,
                     [item] { item->setChecked(false); });
    QObject::connect(window, &QObject::destroyed, item, [item] { item->setChecked(false); });
}

} // namespace

MainWindow::MainWindow(RasterCanvas& canvas) : canvasWidget_(new CanvasWidget(canvas, this)) {
    setWindowTitle(QString::fromStdString(MainWindowCaption({})));
    setCentralWidget(canvasWidget_);
    createMenus();
    createStatusBar();
    resize(582, 418);
}

MainWindow::~MainWindow() = default;

void MainWindow::createMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    actions_.newDocument = file->addAction(QStringLiteral("新建(&N)"));
    actions_.open = file->addAction(QStringLiteral("打开(&O)..."));
    actions_.save = file->addAction(QStringLiteral("保存(&S)"));
    actions_.saveAs = file->addAction(QStringLiteral("另存为(&A)..."));
    actions_.saveAsTemplate = file->addAction(QStringLiteral("保存为模板(&T)..."));
    actions_.saveImage = file->addAction(QStringLiteral("保存图像(&I)..."));
    actions_.exportImage = file->addAction(tr("导出图像(&X)…"));
    actions_.print = file->addAction(tr("打印(&P)…"));
    actions_.print->setShortcut(QKeySequence::Print);
    file->addSeparator();
    actions_.exit = file->addAction(QStringLiteral("退出(&E)"));

    QMenu* draw = menuBar()->addMenu(QStringLiteral("绘图(&D)"));
    actions_.draw = draw->addAction(QStringLiteral("绘图(&D)"));
    actions_.redraw = draw->addAction(QStringLiteral("重新绘制(&L)"));
    actions_.clear = draw->addAction(QStringLiteral("清除(&C)"));

    QMenu* view = menuBar()->addMenu(QStringLiteral("视图(&V)"));
    viewActions_.tools = view->addAction(QStringLiteral("工具窗口"));
    viewActions_.colourSelection = view->addAction(QStringLiteral("颜色选择窗口"));
    viewActions_.generalOptions = view->addAction(QStringLiteral("常规选项窗口"));
    viewActions_.design = view->addAction(QStringLiteral("设计窗口"));
    viewActions_.drawingRecord = view->addAction(QStringLiteral("绘图记录窗口"));
    for (QAction* item : view->actions()) {
        item->setCheckable(true);
        item->setChecked(true);
    }

    QMenu* libraries = menuBar()->addMenu(QStringLiteral("编辑库(&U)"));
    actions_.editFunctionLibrary = libraries->addAction(QStringLiteral("编辑函数库(&E)"));
    libraries->addSeparator();
    actions_.editPictureLibrary = libraries->addAction(QStringLiteral("编辑图片库(&T)"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    actions_.help = help->addAction(QStringLiteral("使用指南(&U)"));
    help->addSeparator();
    actions_.about = help->addAction(QStringLiteral("关于(&A)..."));
}

void MainWindow::createStatusBar() {
    statusText_ = new QLabel(this);
    statusDetail_ = new QLabel(this);
    statusDetail_->setFixedWidth(StatusDetailWidth);
    statusBar()->addWidget(statusText_, 1);
    statusBar()->addPermanentWidget(statusDetail_);
}

void MainWindow::createToolWindows(WindowContext& context, const ToolTargets& targets,
                                   const DesignLibraries& libraries) {
    toolWindows_ = std::make_unique<ToolWindows>(context, targets, libraries, this);
    BindViewItem(viewActions_.tools, &toolWindows_->tools());
    BindViewItem(viewActions_.colourSelection, &toolWindows_->colourSelection());
    BindViewItem(viewActions_.generalOptions, &toolWindows_->generalOptions());
    BindViewItem(viewActions_.design, &toolWindows_->design());
    BindViewItem(viewActions_.drawingRecord, &toolWindows_->drawingRecord());
}

int MainWindow::runModal(QDialog& dialog) {
    if (toolWindows_)
        return toolWindows_->runModal(dialog);
    return dialog.exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closeQuery_ && !closeQuery_()) {
        event->ignore();
        return;
    }
    event->accept();
    // The tool windows go with their owner; while one is shown the program would not end.
    if (toolWindows_)
        toolWindows_->hideAll();
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activatedOnce_ &&
        toolWindows_) {
        activatedOnce_ = true;
        toolWindows_->fitDrawingRecord(*this);
    }
    QMainWindow::changeEvent(event);
}

} // namespace mivaro
