#pragma once

#include "render/DrawMonitor.h"

#include <QElapsedTimer>
#include <QObject>
#include <cstddef>
#include <functional>

class QLabel;

namespace mivaro {

class CanvasWidget;
class Dialogs;
class Renderer;

// The commands of the "绘图(&D)" menu. A long Draw shows its progress in the status bar and can
// be cancelled with Esc; meanwhile every other input is held back, so no command can change the
// document or the canvas under the running Draw.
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

    bool isDrawing() const { return drawing_; }

    // Runs other long work (an analysis) the way a Draw runs: progress in the status bar, Esc
    // cancels through the progress answer, other input held back. False when cancelled.
    bool RunMonitored(const std::function<void(const DrawProgress&)>& work);

    // How often a running Draw looks at input (Esc) and repaints; every call when zero.
    void setInputInterval(int milliseconds) { inputInterval_ = milliseconds; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run(bool clearFirst);
    void Begin();
    void End();
    bool Progress(std::size_t entriesDone, std::size_t entryCount);

    Renderer& renderer_;
    Dialogs& dialogs_;
    CanvasWidget& canvasWidget_;
    QLabel& statusText_;
    std::function<void()> openColourChange_;
    bool drawing_ = false;
    bool cancelRequested_ = false;
    int inputInterval_ = 50;
    QElapsedTimer sinceInput_;
};

} // namespace mivaro
