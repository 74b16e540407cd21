/*
 * Holds the latest analysis outcome, either as rows of kind, entry and point or as one integral.
 * Each show call clears both first, so only one command's findings are held at a time. The same
 * rows feed the results window, the canvas markers, the clipboard text and the marker entries for
 * the drawing.
 */
#include "analysis/AnalysisResults.h"

#include "document/NumberText.h"
#include "entries/EntrySyntax.h"

#include <cstdio>

namespace mivaro {
namespace {

// Six significant digits: enough to read on the canvas, short enough not to overlap.
std::string LabelNumber(double value) {
    char text[32];
    // The comparison turns -0.0 into 0, so a label never reads "-0". For example, %.6g writes
    // 3.14159265 as 3.14159.
    std::snprintf(text, sizeof text, "%.6g", value == 0.0 ? 0.0 : value);
    return text;
}

} // namespace

void AnalysisResults::showRoots(std::size_t entry, const std::vector<double>& roots) {
    clear();
    // Roots lie on the x axis, so y is 0. otherEntry 0 marks a row with no second curve.
    for (double x : roots)
        rows_.push_back({ResultKind::Root, entry, 0, {x, 0.0}});
}

void AnalysisResults::showExtrema(std::size_t entry, const CurveFeatures& features) {
    clear();
    // In order of x, minima and maxima mixed as they lie along the curve.
    std::size_t minimum = 0;
    std::size_t maximum = 0;
    // This is a merge, so the output is in x order only if both lists are already sorted. For
    // example, minima at x 1 and 5 with a maximum at x 3 give min, max, min. At equal x the
    // maximum goes first.
    while (minimum < features.minima.size() || maximum < features.maxima.size()) {
        const bool takeMinimum = maximum >= features.maxima.size() ||
                                 (minimum < features.minima.size() &&
                                  features.minima[minimum].x < features.maxima[maximum].x);
        if (takeMinimum)
            rows_.push_back({ResultKind::Minimum, entry, 0, features.minima[minimum++]});
        else
            rows_.push_back({ResultKind::Maximum, entry, 0, features.maxima[maximum++]});
    }
}

void AnalysisResults::showIntersections(std::size_t entry, std::size_t otherEntry,
                                        const std::vector<AnalysisPoint>& points) {
    clear();
    for (const AnalysisPoint& point : points)
        rows_.push_back({ResultKind::Intersection, entry, otherEntry, point});
}

void AnalysisResults::showIntegral(std::size_t entry, double from, double to,
                                   const IntegralResult& result) {
    clear();
    // An integral replaces any rows, so the window shows its summary instead of a count.
    integral_ = IntegralRow{entry, from, to, result};
}

void AnalysisResults::clear() {
    rows_.clear();
    integral_.reset();
}

std::string AnalysisResults::clipboardText(const std::vector<std::string>& kindNames) const {
    std::string text;
    for (const AnalysisRow& row : rows_) {
        const auto kind = static_cast<std::size_t>(row.kind);
        // A kind with no matching name leaves the first field empty.
        text += kind < kindNames.size() ? kindNames[kind] : std::string();
        text += '\t' + std::to_string(row.entry);
        // Only intersections have otherEntry > 0, giving a field like "2,5".
        if (row.otherEntry > 0)
            text += ',' + std::to_string(row.otherEntry);
        text += '\t' + FormatRoundTrip(row.point.x) + '\t' + FormatRoundTrip(row.point.y) + '\n';
    }
    return text;
}

std::vector<DrawEntry> AnalysisResults::markerEntries(double radiusX, double radiusY,
                                                      const MarkerLabels& labels) const {
    std::vector<DrawEntry> entries;
    for (const AnalysisRow& row : rows_) {
        const double x = row.point.x;
        const double y = row.point.y;
        // The ellipse's box is left x−rx, top y+ry, right x+rx, bottom y−ry, with y growing upward
        // in math coordinates.
        entries.push_back(
            DrawEntry{FigureEntryText(FigureKind::Ellipse, true,
                                      {FormatRoundTrip(x - radiusX), FormatRoundTrip(y + radiusY),
                                       FormatRoundTrip(x + radiusX), FormatRoundTrip(y - radiusY)},
                                      true),
                      EntryType::Figure,
                      FormulaForm::None,
                      {},
                      0.0f});
        TextEntryFields label;
        label.text = "(" + LabelNumber(x) + labels.separator + LabelNumber(y) + ")";
        label.mathCoordinates = true;
        // The label is anchored at the lower-right corner of the marker's box, so the text sits
        // beside the dot.
        label.x = FormatRoundTrip(x + radiusX);
        label.y = FormatRoundTrip(y - radiusY);
        label.faceName = labels.faceName;
        label.size = 9;
        entries.push_back(
            DrawEntry{TextEntryText(label), EntryType::Text, FormulaForm::None, {}, 0.0f});
    }
    return entries;
}

} // namespace mivaro
