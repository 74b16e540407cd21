/*
 * Runs Draw, Redraw and other long work on the GUI thread while the application answers only to
 * Esc. BeginLongWork sets drawing_, freezes the canvas size, installs this object as an
 * application-wide event filter and shows a busy cursor; EndLongWork undoes these steps in reverse
 * order. The work calls Progress, which at most once every inputInterval_ milliseconds updates the
 * status text, repaints and processes pending events. That is when the filter sees Esc and sets
 * cancelRequested_. Because drawing_ is set, every public entry point refuses to start while work
 * is running.
 */
#include "shell/DrawController.h"

#include "platform/Dialogs.h"
#include "render/Renderer.h"
#include "shell/CanvasWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWindow>
#include <algorithm>

namespace mivaro {

DrawController::DrawController(Renderer& renderer, Dialogs& dialogs, CanvasWidget& canvasWidget,
                               QLabel& statusText, std::function<void()> openColourChange)
    : renderer_(renderer), dialogs_(dialogs), canvasWidget_(canvasWidget), statusText_(statusText),
      openColourChange_(std::move(openColourChange)) {}

void DrawController::Draw() {
    if (drawing_)
        return;
    // The question is asked before the long work starts, so the modal dialog runs while input is
    // still allowed; the Draw goes ahead whatever the answer.
    if (renderer_.ShouldOfferColourChange() &&
        dialogs_.showMessage(tr("画布上有图像，是否要更改颜色后绘制。").toStdString(),
                             tr("询问").toStdString(), MessageButtons::YesNo,
                             MessageIcon::Information) == MessageResult::Yes &&
        openColourChange_)
        openColourChange_();
    Run(false);
}

void DrawController::Redraw() {
    if (!drawing_)
        Run(true);
}

void DrawController::Clear() {
    if (drawing_)
        return;
    renderer_.ClearCanvas();
    canvasWidget_.update();
}

void DrawController::BeginLongWork() {
    drawing_ = true;
    cancelRequested_ = false;
    // The canvas size is frozen so that a resize processed inside Progress cannot change the
    // raster being drawn on.
    canvasWidget_.setResizeFrozen(true);
    // Installed on the application, the filter sees every event sent to any object while
    // processEvents runs inside Progress.
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Starting the timer here makes the first Progress call wait a full interval before it
    // processes events.
    sinceInput_.start();
}

void DrawController::EndLongWork() {
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
    canvasWidget_.setResizeFrozen(false);
    drawing_ = false;
}

bool DrawController::RunMonitored(const std::function<void(const DrawProgress&)>& work) {
    if (drawing_)
        return false;
    BeginLongWork();
    // The lambda adapts Progress to the DrawProgress callback; its false answer is how the work
    // learns of a cancel.
    work([this](std::size_t done, std::size_t count) { return Progress(done, count); });
    EndLongWork();
    // This clears the last progress text; RunReplay may put its own cancel note there afterwards.
    statusText_.clear();
    return !cancelRequested_;
}

bool DrawController::RunReplay(const std::function<void(const DrawProgress&)>& work) {
    // The check is made here as well as in RunMonitored so that a refused call does not overwrite
    // the progress text of a running Draw.
    if (drawing_)
        return false;
    // Progress fills %1 and %2 with the entry being drawn and the entry count. The text is cleared
    // afterwards so that a later Draw uses its own wording.
    progressText_ = tr("正在导出（%1/%2），按 Esc 键取消……");
    const bool completed = RunMonitored(work);
    progressText_.clear();
    if (!completed)
        statusText_.setText(tr("导出已取消。"));
    return completed;
}

void DrawController::Run(bool clearFirst) {
    BeginLongWork();

    const DrawProgress progress = [this](std::size_t done, std::size_t count) {
        return Progress(done, count);
    };
    // beforeDraw_ runs after input is already held back, and afterDraw_ runs before input is
    // released.
    if (beforeDraw_)
        beforeDraw_();
    if (clearFirst)
        renderer_.Redraw(progress);
    else
        renderer_.DrawAll(progress);
    if (afterDraw_)
        afterDraw_();

    EndLongWork();
    // The status text is either cleared or replaced by the cancel note, so the last progress text
    // never stays behind.
    statusText_.setText(cancelRequested_ ? tr("绘图已取消。") : QString());
    canvasWidget_.update();
    emit finished();
}

bool DrawController::Progress(std::size_t entriesDone, std::size_t entryCount) {
    if (sinceInput_.elapsed() >= inputInterval_) {
        // The entry being drawn counts: the last one shows "5/5", not "4/5". Between two
        // entries the next one is about to start.
        const std::size_t drawing = std::min(entriesDone + 1, entryCount);
        const QString text =
            progressText_.isEmpty() ? tr("正在绘图（%1/%2），按 Esc 键取消……") : progressText_;
        statusText_.setText(text.arg(drawing).arg(entryCount));
        canvasWidget_.update();
        // Events are processed only here. An Esc seen during this call sets cancelRequested_,
        // which the same call then returns as false.
        QCoreApplication::processEvents();
        sinceInput_.restart();
    }
    return !cancelRequested_;
}

bool DrawController::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            cancelRequested_ = true;
        // Every key press is swallowed, Esc included, after it has been noted.
        return true;
    case QEvent::Close:
        // Ignoring and swallowing Close keeps every window from closing while the work runs.
        event->ignore();
        return true;
    case QEvent::Wheel:
        // The main window's native window hands the wheel on to the canvas, which keeps it.
        return watched != &canvasWidget_ && watched != canvasWidget_.window()->windowHandle();
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Drop:
        return true;
    default:
        // Events not listed, such as paints, timers and mouse moves, pass through unchanged.
        return QObject::eventFilter(watched, event);
    }
}

} // namespace mivaro
