#include "shell/DrawController.h"

#include "platform/Dialogs.h"
#include "render/Renderer.h"
#include "shell/CanvasWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace mivaro {

DrawController::DrawController(Renderer& renderer, Dialogs& dialogs, CanvasWidget& canvasWidget,
                               QLabel& statusText, std::function<void()> openColourChange)
    : renderer_(renderer), dialogs_(dialogs), canvasWidget_(canvasWidget), statusText_(statusText),
      openColourChange_(std::move(openColourChange)) {}

void DrawController::Draw() {
    if (drawing_)
        return;
    if (renderer_.ShouldOfferColourChange() &&
        dialogs_.showMessage("画布上有图像，是否要更改颜色后绘制。", "询问", MessageButtons::YesNo,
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

void DrawController::Run(bool clearFirst) {
    Begin();
    const DrawProgress progress = [this](std::size_t done, std::size_t count) {
        return Progress(done, count);
    };
    if (clearFirst)
        renderer_.Redraw(progress);
    else
        renderer_.DrawAll(progress);
    End();
    statusText_.setText(cancelRequested_ ? QStringLiteral("绘图已取消。") : QString());
}

bool DrawController::RunMonitored(const std::function<void(const DrawProgress&)>& work) {
    if (drawing_)
        return false;
    Begin();
    work([this](std::size_t done, std::size_t count) { return Progress(done, count); });
    End();
    statusText_.clear();
    return !cancelRequested_;
}

void DrawController::Begin() {
    drawing_ = true;
    cancelRequested_ = false;
    canvasWidget_.setResizeFrozen(true);
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    sinceInput_.start();
}

void DrawController::End() {
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
    canvasWidget_.setResizeFrozen(false);
    canvasWidget_.update();
    drawing_ = false;
}

bool DrawController::Progress(std::size_t entriesDone, std::size_t entryCount) {
    if (sinceInput_.elapsed() >= inputInterval_) {
        statusText_.setText(
            QStringLiteral("正在绘图（%1/%2），按 Esc 键取消……").arg(entriesDone).arg(entryCount));
        canvasWidget_.update();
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
        return true;
    case QEvent::Close:
        event->ignore();
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Drop:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace mivaro
