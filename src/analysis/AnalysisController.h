// The menu "分析(&A)": roots, extrema, intersections and the integral of the record grid's
// selected function over the visible range, run like a Draw (Esc cancels), listed in "分析结果"
// and marked over the canvas image, never in it. Also the tracing of curves under the pointer.
#pragma once

#include "analysis/AnalysisResults.h"
#include "analysis/CurveTrace.h"
#include "raster/DrawMonitor.h"

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QMouseEvent;
class QPainter;
class QWidget;

namespace mivaro {

class AnalysisWindow;
class ChangeLog;
class DrawingRecordWindow;
class Dialogs;
class ModalHost;
class Renderer;
struct Document;

// What the analysis takes of the main window, which the shell owns and hands over.
struct AnalysisHost {
    QMainWindow& window;  // owns the results window and the dialogs; "分析" joins its menu bar
    QMenu* viewMenu;      // "跟踪曲线" joins it, when there is one
    ModalHost& modal;     // the program's one way of opening a modal window
    QLabel& statusText;   // "分析已取消。"
    QLabel& statusDetail; // the traced point
    QWidget& canvas;      // repainted when the marks over it change
    // Runs the work like a Draw (progress, Esc cancels); false when cancelled.
    std::function<bool(const std::function<void(const DrawProgress&)>&)> runMonitored;
    // The canvas widget's hooks: painting over its image, and the pointer moving over it.
    std::function<void(std::function<void(QPainter&)>)> setOverlayPainter;
    std::function<void(std::function<void(const QMouseEvent&)>)> setPointerListener;
};

class AnalysisController final : public QObject {
    Q_OBJECT
public:
    AnalysisController(Document& document, Renderer& renderer, AnalysisHost host,
                       DrawingRecordWindow& record, Dialogs& dialogs);

    AnalysisWindow& window() { return *window_; }
    const AnalysisResults& results() const { return results_; }

    // "添加到绘图" records its entries as one undo step there.
    void setChangeLog(ChangeLog* log) { changeLog_ = log; }

private:
    void FindRoots();
    void FindExtrema();
    void FindIntersections();
    void Integrate();
    void AddToDrawing();
    void CopyResults();

    // The selected row of the record grid when it is a function; otherwise says so.
    std::optional<std::size_t> SelectedFunction();
    std::optional<EntryAnalysisResult> Run(EntryAnalysisRequest request);
    // Analyses the record grid's selected function row and shows what `show` takes of it.
    void AnalyseSelected(const std::function<void(std::size_t, const EntryAnalysisResult&)>& show);
    void Show();
    void PaintOverlay(QPainter& painter);
    // Ctrl held, or "跟踪曲线" checked: the readout snaps to the nearest curve.
    void PointerMoved(const QMouseEvent& event);
    void ShowTrace(std::optional<TracedPoint> traced);

    Document& document_;
    Renderer& renderer_;
    AnalysisHost host_;
    DrawingRecordWindow& record_;
    ChangeLog* changeLog_ = nullptr;
    Dialogs& dialogs_;
    AnalysisWindow* window_;
    AnalysisResults results_;
    // The integral's curve between its ends, for the shading.
    std::vector<AnalysisPoint> shadedCurve_;
    QAction* traceAction_ = nullptr;
    std::optional<TracedPoint> trace_;
};

} // namespace mivaro
