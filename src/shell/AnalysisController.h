// The menu "分析(&A)": roots, extrema, intersections and the integral of the record grid's
// selected function over the visible range, run like a Draw (Esc cancels), listed in "分析结果"
// and marked over the canvas image, never in it. Also the tracing of curves under the pointer.
#pragma once

#include "analysis/CurveTrace.h"
#include "shell/AnalysisResults.h"

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QMouseEvent;
class QPainter;

namespace mivaro {

class AnalysisWindow;
class ChangeLog;
class DrawController;
class DrawingRecordWindow;
class Dialogs;
class MainWindow;
class Renderer;
struct Document;

class AnalysisController final : public QObject {
    Q_OBJECT
public:
    AnalysisController(Document& document, Renderer& renderer, MainWindow& mainWindow,
                       DrawingRecordWindow& record, DrawController& draws, Dialogs& dialogs);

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
    MainWindow& mainWindow_;
    DrawingRecordWindow& record_;
    ChangeLog* changeLog_ = nullptr;
    DrawController& draws_;
    Dialogs& dialogs_;
    AnalysisWindow* window_;
    AnalysisResults results_;
    // The integral's curve between its ends, for the shading.
    std::vector<AnalysisPoint> shadedCurve_;
    QAction* traceAction_ = nullptr;
    std::optional<TracedPoint> trace_;
};

} // namespace mivaro
