/*
 * Runs the analysis menu's commands and shows what they find. Each command first checks that the
 * record grid's cursor is on a function entry. It then builds an EntryAnalysisRequest, runs
 * AnalyseEntry through the host's cancellable runner, and stores what comes back in results_
 * before showing the results window. The constructor installs a hook so that PaintOverlay draws
 * the result markers, the integral's shaded area and the traced point over the canvas. Pointer
 * moves update that trace. AddToDrawing turns the current rows into figure and text entries
 * appended to the record as one undo step.
 */
#include "analysis/AnalysisController.h"

#include "analysis/AnalysisWindow.h"
#include "document/Document.h"
#include "document/DocumentChange.h"
#include "document/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/ModalHost.h"
#include "record/DrawingRecordWindow.h"
#include "record/RecordGridRules.h"
#include "render/CoordinateMapper.h"
#include "render/Renderer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace mivaro {
namespace {

// In screen pixels: the overlay dots use it directly, the trace ring adds 3 and the cross arms 6,
// and AddToDrawing divides it by the unit size to get a radius in math units.
constexpr int MarkerRadius = 4; // pixels
// Each domain interval of the integral is cut into this many steps, so it gives 401 shading points
// including both ends.
constexpr int ShadingSamples = 400;

QString Caption() {
    return QCoreApplication::translate("AnalysisController", "分析");
}

} // namespace

// window_ is built from host_, which the class declares before window_, so host_ is already
// initialised when window_ is made.
AnalysisController::AnalysisController(Document& document, Renderer& renderer, AnalysisHost host,
                                       DrawingRecordWindow& record, Dialogs& dialogs)
    : document_(document), renderer_(renderer), host_(std::move(host)), record_(record),
      dialogs_(dialogs), window_(new AnalysisWindow(&host_.window)) {
    // Before the help menu, the last one.
    auto* menu = new QMenu(tr("分析(&A)"), &host_.window);
    const QList<QAction*> menus = host_.window.menuBar()->actions();
    // Inserting before nullptr appends, so a menu bar with no actions still gets the menu.
    host_.window.menuBar()->insertMenu(menus.isEmpty() ? nullptr : menus.back(), menu);
    connect(menu->addAction(tr("零点")), &QAction::triggered, this, &AnalysisController::FindRoots);
    connect(menu->addAction(tr("极值")), &QAction::triggered, this,
            &AnalysisController::FindExtrema);
    connect(menu->addAction(tr("与…的交点")), &QAction::triggered, this,
            &AnalysisController::FindIntersections);
    connect(menu->addAction(tr("积分…")), &QAction::triggered, this,
            &AnalysisController::Integrate);
    connect(window_, &AnalysisWindow::copyRequested, this, &AnalysisController::CopyResults);
    connect(window_, &AnalysisWindow::addToDrawingRequested, this,
            &AnalysisController::AddToDrawing);
    // The row index comes from a table click, so it is checked against the current rows before
    // use. The trace is placed on the row's own point, mapped to the screen through the current
    // view, instead of being snapped to the curve under the pointer.
    connect(window_, &AnalysisWindow::rowChosen, this, [this](int row) {
        if (row < 0 || static_cast<std::size_t>(row) >= results_.rows().size())
            return;
        const AnalysisRow& chosen = results_.rows()[static_cast<std::size_t>(row)];
        const CoordinateMapper& mapper = renderer_.mapper();
        ShowTrace(TracedPoint{chosen.entry, chosen.point,
                              mapper.ApplyAxisTransform({mapper.MathToScreenX(chosen.point.x),
                                                         mapper.MathToScreenY(chosen.point.y)})});
    });
    // "跟踪曲线" joins the View menu, after its window items.
    if (host_.viewMenu) {
        // Without a View menu traceAction_ stays null, and PointerMoved then traces only while
        // Ctrl is held.
        traceAction_ = host_.viewMenu->addAction(tr("跟踪曲线"));
        traceAction_->setCheckable(true);
    }
    // Both hooks capture this, so the canvas calls back into the controller on every repaint and
    // every pointer move.
    host_.setOverlayPainter([this](QPainter& painter) { PaintOverlay(painter); });
    host_.setPointerListener([this](const QMouseEvent& event) { PointerMoved(event); });
}

std::optional<std::size_t> AnalysisController::SelectedFunction() {
    const int line = record_.grids().record.cursor().line;
    if (line >= 1 && static_cast<std::size_t>(line) <= document_.record.size() &&
        document_.record.entry(static_cast<std::size_t>(line)).type == EntryType::Function)
        return static_cast<std::size_t>(line);
    dialogs_.showMessage(tr("请先在绘图记录中选中一个函数。").toStdString(),
                         Caption().toStdString(), MessageButtons::Ok, MessageIcon::Information);
    return std::nullopt;
}

std::optional<EntryAnalysisResult> AnalysisController::Run(EntryAnalysisRequest request) {
    CoordinateMapper& mapper = renderer_.mapper();
    // The sample range is refreshed first, so the visible range and density match the view as it
    // is now.
    mapper.UpdateSampleRange();
    const VisibleRange visible = VisibleXRange(mapper);
    // Sampling density is tied to pixel columns across the visible width, so zooming in samples
    // more finely.
    request.density.pixelColumns = visible.columns;
    request.density.visibleWidth = visible.to - visible.from;
    // Roots, extrema and intersections are always searched over the visible x range. Only an
    // integral keeps the bounds the user typed.
    if (!request.integral) {
        request.from = visible.from;
        request.to = visible.to;
    }
    EntryAnalysisResult result;
    // A false return means the runner was cancelled; result.cancelled covers cancellation seen by
    // the monitor inside AnalyseEntry. In both cases results_ keeps what it showed before.
    const bool finished = host_.runMonitored([&](const DrawProgress& progress) {
        DrawMonitor monitor(progress, 1);
        result = AnalyseEntry(document_, request, &monitor);
    });
    if (!finished || result.cancelled) {
        host_.statusText.setText(tr("分析已取消。"));
        return std::nullopt;
    }
    return result;
}

void AnalysisController::AnalyseSelected(
    const std::function<void(std::size_t, const EntryAnalysisResult&)>& show) {
    const std::optional<std::size_t> entry = SelectedFunction();
    if (!entry)
        return;
    EntryAnalysisRequest request;
    request.entryNumber = *entry;
    if (const std::optional<EntryAnalysisResult> result = Run(request)) {
        show(*entry, *result);
        // Clearing the shading keeps an earlier integral's area from staying under the new
        // markers.
        shadedCurve_.clear();
        Show();
    }
}

void AnalysisController::FindRoots() {
    AnalyseSelected([this](std::size_t entry, const EntryAnalysisResult& result) {
        results_.showRoots(entry, result.features.roots);
    });
}

void AnalysisController::FindExtrema() {
    AnalyseSelected([this](std::size_t entry, const EntryAnalysisResult& result) {
        results_.showExtrema(entry, result.features);
    });
}

void AnalysisController::FindIntersections() {
    const std::optional<std::size_t> entry = SelectedFunction();
    if (!entry)
        return;
    QStringList choices;
    std::vector<std::size_t> numbers;
    // choices and numbers are filled in step, so the index of a choice is also the index of its
    // entry number.
    for (std::size_t number = 1; number <= document_.record.size(); ++number) {
        const DrawEntry& other = document_.record.entry(number);
        if (number == *entry || other.type != EntryType::Function)
            continue;
        choices << tr("%1：%2").arg(number).arg(QString::fromStdString(other.expression));
        numbers.push_back(number);
    }
    // With only one function in the record there is nothing to intersect with, so the dialog is
    // never opened.
    if (numbers.empty()) {
        dialogs_.showMessage(tr("绘图记录中没有别的函数。").toStdString(), Caption().toStdString(),
                             MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    QInputDialog dialog(&host_.window);
    dialog.setWindowTitle(tr("与…的交点"));
    dialog.setLabelText(tr("与哪个函数求交点："));
    dialog.setComboBoxItems(choices);
    dialog.setComboBoxEditable(false);
    if (host_.modal.runModal(dialog) != QDialog::Accepted)
        return;
    // indexOf returns -1 when no item matches. Cast to size_t this becomes huge, so the check
    // below rejects it. Each choice text starts with its entry number, so matches are unique.
    const auto chosen = static_cast<std::size_t>(choices.indexOf(dialog.textValue()));
    if (chosen >= numbers.size())
        return;
    EntryAnalysisRequest request;
    request.entryNumber = *entry;
    request.otherEntry = numbers[chosen];
    // Only the intersections are wanted, so the roots and extrema search of the selected curve is
    // skipped.
    request.features = false;
    if (const std::optional<EntryAnalysisResult> result = Run(request)) {
        results_.showIntersections(*entry, numbers[chosen], result->intersections);
        shadedCurve_.clear();
        Show();
    }
}

void AnalysisController::Integrate() {
    const std::optional<std::size_t> entry = SelectedFunction();
    if (!entry)
        return;
    renderer_.mapper().UpdateSampleRange();
    // The dialog's bounds start at the ends of the visible x range.
    const VisibleRange visible = VisibleXRange(renderer_.mapper());
    QDialog dialog(&host_.window);
    dialog.setWindowTitle(tr("积分"));
    auto* from = new QLineEdit(QString::fromStdString(FormatNumber(visible.from)), &dialog);
    auto* to = new QLineEdit(QString::fromStdString(FormatNumber(visible.to)), &dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(tr("下限 a："), from);
    layout->addRow(tr("上限 b："), to);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (host_.modal.runModal(dialog) != QDialog::Accepted)
        return;
    EntryAnalysisRequest request;
    request.entryNumber = *entry;
    request.from = LeadingNumber(from->text().toStdString());
    request.to = LeadingNumber(to->text().toStdString());
    request.features = false;
    request.integral = true;
    if (const std::optional<EntryAnalysisResult> result = Run(request)) {
        // The bounds are shown as typed, in either order. The shading below sorts them with min
        // and max.
        results_.showIntegral(*entry, request.from, request.to, result->integral);
        // The shaded area follows the curve within the domain, sampled for the overlay only.
        shadedCurve_.clear();
        EntryFunction f(document_, *entry);
        // Only the parts of the entry's domain inside [a, b] are shaded. For example, the interval
        // [0, 2] gives x = 0, 0.005, …, 2, each paired with f(x).
        const std::vector<AnalysisInterval> intervals = DomainIntervalsWithin(
            document_.record.entry(*entry).domain, std::min(request.from, request.to),
            std::max(request.from, request.to));
        for (const AnalysisInterval& interval : intervals)
            for (int i = 0; i <= ShadingSamples; ++i) {
                const double x =
                    interval.lower + (interval.upper - interval.lower) * i / ShadingSamples;
                shadedCurve_.push_back({x, f.at(x)});
            }
        Show();
    }
}

void AnalysisController::PointerMoved(const QMouseEvent& event) {
    // Tracing is on while the View action is checked or Ctrl is held during the move.
    const bool tracing = (traceAction_ && traceAction_->isChecked()) ||
                         event.modifiers().testFlag(Qt::ControlModifier);
    if (!tracing) {
        // The trace is only cleared if one is shown, so plain pointer moves cause no repaint.
        if (trace_)
            ShowTrace(std::nullopt);
        return;
    }
    renderer_.mapper().UpdateSampleRange();
    // The pointer position is passed in canvas coordinates; TraceCurves works out the nearest
    // curve point from them.
    ShowTrace(
        TraceCurves(document_, renderer_.mapper(), {event.position().x(), event.position().y()}));
}

void AnalysisController::ShowTrace(std::optional<TracedPoint> traced) {
    // The status detail shows the entry number and the point's round-trip text. It is cleared only
    // when a trace was shown before, leaving other text alone.
    if (traced)
        host_.statusDetail.setText(
            tr("第 %1 项：(%2, %3)")
                .arg(traced->entry)
                .arg(QString::fromStdString(FormatRoundTrip(traced->point.x)),
                     QString::fromStdString(FormatRoundTrip(traced->point.y))));
    else if (trace_)
        host_.statusDetail.clear();
    trace_ = traced;
    // The canvas repaints on every call, because PaintOverlay draws the trace ring from trace_.
    host_.canvas.update();
}

void AnalysisController::Show() {
    // New results drop any old trace, so its ring does not sit beside the new markers.
    ShowTrace(std::nullopt);
    window_->showResults(results_);
    window_->show();
    window_->raise();
    host_.canvas.update();
}

void AnalysisController::CopyResults() {
    std::vector<std::string> names;
    // The kind names come from the window in ResultKind order, so the clipboard uses the
    // interface's language.
    for (const QString& name : AnalysisWindow::kindNames())
        names.push_back(name.toStdString());
    QApplication::clipboard()->setText(QString::fromStdString(results_.clipboardText(names)));
}

void AnalysisController::AddToDrawing() {
    const int unitX = document_.settings.unitSize[0];
    const int unitY = document_.settings.unitSize[1];
    // A zero unit size would divide by zero below, so nothing is appended.
    if (unitX == 0 || unitY == 0)
        return;
    // For example, a unit of 40 pixels gives a radius of 4 / 40 = 0.1 units. abs keeps the radius
    // positive for a negative unit size.
    const double radiusX = static_cast<double>(MarkerRadius) / std::abs(unitX);
    const double radiusY = static_cast<double>(MarkerRadius) / std::abs(unitY);
    MarkerLabels labels;
    const QString face = QApplication::font().family();
    // English labels are used only for an English locale and a font family name that is non-empty
    // and free of commas. Otherwise MarkerLabels keeps its defaults.
    if (QLocale().language() == QLocale::English && !face.isEmpty() && !face.contains(u','))
        labels = {"; ", face.toStdString()};
    // Every entry appended while step exists is grouped into one undo step.
    const ChangeStep step(changeLog_, QT_TRANSLATE_NOOP("UndoCaption", "添加到绘图"));
    for (const DrawEntry& entry : results_.markerEntries(radiusX, radiusY, labels))
        record_.appender().AppendEntry(entry, std::nullopt);
}

void AnalysisController::PaintOverlay(QPainter& painter) {
    // With no rows, no shading and no trace, the painter is left untouched.
    if (results_.rows().empty() && shadedCurve_.empty() && !trace_)
        return;
    const CoordinateMapper& mapper = renderer_.mapper();
    const auto toScreen = [&](double x, double y) {
        const ScreenPoint point =
            mapper.ApplyAxisTransform({mapper.MathToScreenX(x), mapper.MathToScreenY(y)});
        return QPointF(point.x, point.y);
    };
    // save and restore keep the pen, brush and antialiasing from leaking into the canvas's own
    // painting.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!shadedCurve_.empty()) {
        QPainterPath area;
        // The polygon starts on the x axis below the first sample, follows the curve, returns to
        // the axis at the last sample, and closes.
        area.moveTo(toScreen(shadedCurve_.front().x, 0.0));
        for (const AnalysisPoint& point : shadedCurve_)
            area.lineTo(toScreen(point.x, point.y));
        area.lineTo(toScreen(shadedCurve_.back().x, 0.0));
        area.closeSubpath();
        painter.fillPath(area, QColor(40, 120, 255, 70));
    }
    painter.setPen(QPen(QColor(200, 0, 0), 1.5));
    painter.setBrush(QColor(255, 80, 80, 160));
    for (const AnalysisRow& row : results_.rows())
        painter.drawEllipse(toScreen(row.point.x, row.point.y), MarkerRadius, MarkerRadius);
    if (trace_) {
        // onCanvas is already in screen coordinates, so it is not mapped again.
        const QPointF at(trace_->onCanvas.x, trace_->onCanvas.y);
        painter.setPen(QPen(QColor(0, 0, 0), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, MarkerRadius + 3, MarkerRadius + 3);
        painter.drawLine(at - QPointF(MarkerRadius + 6, 0), at + QPointF(MarkerRadius + 6, 0));
        painter.drawLine(at - QPointF(0, MarkerRadius + 6), at + QPointF(0, MarkerRadius + 6));
    }
    painter.restore();
}

} // namespace mivaro
