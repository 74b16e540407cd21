// What the analysis menu found, as the results window lists it and the canvas marks it: plain
// rows of kind, entry and point, the integral last asked for, the text copied to the clipboard
// and the entries "添加到绘图" appends.
#pragma once

#include "analysis/EntryAnalysis.h"
#include "document/DrawEntry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mivaro {

enum class ResultKind { Root, Minimum, Maximum, Intersection };

struct AnalysisRow {
    ResultKind kind = ResultKind::Root;
    std::size_t entry = 0;
    std::size_t otherEntry = 0; // the second curve of an intersection
    AnalysisPoint point;
};

struct IntegralRow {
    std::size_t entry = 0;
    double from = 0.0;
    double to = 0.0;
    IntegralResult result;
};

// How the labels of the markers are written, in the interface's language. A text entry's fields
// are separated by commas, so its text cannot hold an ASCII one: the Chinese labels take the
// full-width comma in the Chinese face, the English ones a semicolon in the interface's face,
// which needs no CJK font (nor pulls one into an exported PDF).
struct MarkerLabels {
    std::string separator = "，";
    std::string faceName = "宋体";
};

class AnalysisResults {
public:
    // Each replaces what was shown before.
    void showRoots(std::size_t entry, const std::vector<double>& roots);
    void showExtrema(std::size_t entry, const CurveFeatures& features);
    void showIntersections(std::size_t entry, std::size_t otherEntry,
                           const std::vector<AnalysisPoint>& points);
    void showIntegral(std::size_t entry, double from, double to, const IntegralResult& result);
    void clear();

    const std::vector<AnalysisRow>& rows() const { return rows_; }
    const std::optional<IntegralRow>& integral() const { return integral_; }

    // One line per row, fields separated by tabs, numbers in their shortest exact form; the
    // caller gives the kind names in the interface's language.
    std::string clipboardText(const std::vector<std::string>& kindNames) const;

    // A small filled ellipse of `radius` units around every point and a label "(x，y)" beside
    // it, in math coordinates, written as `labels` says.
    std::vector<DrawEntry> markerEntries(double radiusX, double radiusY,
                                         const MarkerLabels& labels = {}) const;

private:
    std::vector<AnalysisRow> rows_;
    std::optional<IntegralRow> integral_;
};

} // namespace mivaro
