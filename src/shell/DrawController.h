#pragma once

#include "raster/DrawMonitor.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <utility>

class QLabel;

namespace mivaro {

class CanvasWidget;
class Dialogs;
class Renderer;

// The commands of the "绘图(&D)" menu. A long Draw shows its progress in the status bar and can
// be cancelled with Esc; meanwhile every other input is held back, so no command can change the
// document or the canvas under the running Draw. Only the wheel over the canvas gets through:
// its notches wait for the Draw's end.
class DrawController final : public QObject {
    Q_OBJECT
public:
    // `openColourChange` opens the colour-change window modally; it returns when the window
    // has closed.
    DrawController(Renderer& renderer, Dialogs& dialogs, CanvasWidget& canvasWidget,
                   QLabel& statusText, std::function<void()> openColourChange);

    void Draw();
    void Redraw();
    void Clear();

    // Another long replay of the document (an export, a print) run the same way: progress in the
    // status bar, Esc cancels, other input held back. `work` is handed the progress callback;
    // false when it was cancelled or could not start (a Draw is running).
    bool RunReplay(const std::function<void(const DrawProgress&)>& work);

    bool isDrawing() const { return drawing_; }

    // Run before and after every Draw and Redraw: the application keeps what a Draw changes in
    // the document (the parametric defaults) as an undo step.
    void setAroundDraw(std::function<void()> before, std::function<void()> after) {
        beforeDraw_ = std::move(before);
        afterDraw_ = std::move(after);
    }
    // Runs other long work (an analysis) the way a Draw runs: progress in the status bar, Esc
    // cancels through the progress answer, other input held back. False when cancelled.
    bool RunMonitored(const std::function<void(const DrawProgress&)>& work);

    // How often a running Draw looks at input (Esc) and repaints; every call when zero.
    void setInputInterval(int milliseconds) { inputInterval_ = milliseconds; }

signals:
    // A Draw or Redraw ended, finished or cancelled.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run(bool clearFirst);
    void BeginLongWork();
    void EndLongWork();
    bool Progress(std::size_t entriesDone, std::size_t entryCount);

    Renderer& renderer_;
    Dialogs& dialogs_;
    CanvasWidget& canvasWidget_;
    QLabel& statusText_;
    std::function<void()> openColourChange_;
    std::function<void()> beforeDraw_;
    std::function<void()> afterDraw_;
    bool drawing_ = false;
    bool cancelRequested_ = false;
    int inputInterval_ = 50;
    QElapsedTimer sinceInput_;
    QString progressText_;
};

} // namespace mivaro
