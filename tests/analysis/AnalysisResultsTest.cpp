// The analysis results as the window lists them, the clipboard text and the entries
// "添加到绘图" appends, read back the way a Draw reads them.
#include "analysis/AnalysisResults.h"

#include "entries/EntrySyntax.h"

#include <gtest/gtest.h>

namespace mivaro {
namespace {

TEST(AnalysisResults, ExtremaInOrderAlongTheCurve) {
    AnalysisResults results;
    CurveFeatures features;
    features.minima = {{-1, -2}, {3, -2}};
    features.maxima = {{1, 2}};
    // Minima and maxima merge into one list in curve order, so the maximum at x 1 comes between
    // the minima at -1 and 3.
    results.showExtrema(4, features);
    ASSERT_EQ(results.rows().size(), 3u);
    EXPECT_EQ(results.rows()[0].kind, ResultKind::Minimum);
    EXPECT_EQ(results.rows()[1].kind, ResultKind::Maximum);
    EXPECT_EQ(results.rows()[2].point, (AnalysisPoint{3, -2}));
    EXPECT_FALSE(results.integral());

    // Showing an integral replaces the extrema: no rows remain and integral() is set.
    results.showIntegral(4, 0, 1, IntegralResult{0.5, 1e-15, true});
    EXPECT_TRUE(results.rows().empty()) << "each result replaces the one before";
    ASSERT_TRUE(results.integral());
}

TEST(AnalysisResults, ClipboardTextInShortestExactNumbers) {
    AnalysisResults results;
    results.showIntersections(1, 2, {{-1, 0.1 + 0.2}, {2, 4}});
    // Each line holds the kind's caption, the two entry numbers joined by a comma, then x and y in
    // shortest round-trip form, so 0.1 + 0.2 prints all 17 significant digits.
    EXPECT_EQ(results.clipboardText({"零点", "极小值", "极大值", "交点"}),
              "交点\t1,2\t-1\t0.30000000000000004\n交点\t1,2\t2\t4\n");
}

TEST(AnalysisResults, MarkersReadBackAsAFilledEllipseAndALabel) {
    AnalysisResults results;
    results.showRoots(1, {-3.5, 0.1234567891});
    // Each root gives a filled ellipse entry followed by a text label, so two roots give four
    // entries.
    const std::vector<DrawEntry> entries = results.markerEntries(0.2, 0.1);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].type, EntryType::Figure);
    // The ellipse spans the root ±0.2 in x and ±0.1 in y: -3.5 gives -3.7 to -3.3, and 0.1 to
    // -0.1.
    EXPECT_EQ(entries[0].expression, "ELLIPSE(M,-3.7,0.1,-3.3,-0.1,T)");
    EXPECT_EQ(entries[1].type, EntryType::Text);
    const TextEntryFields label = ParseTextEntry(entries[1].expression);
    EXPECT_EQ(label.text, "(-3.5，0)");
    // Labels round to six significant digits, so 0.1234567891 shows as 0.123457.
    EXPECT_EQ(ParseTextEntry(entries[3].expression).text, "(0.123457，0)") << "short labels";
    EXPECT_TRUE(label.mathCoordinates);
    // The label sits at the ellipse's right edge, -3.5 + 0.2.
    EXPECT_EQ(label.x, "-3.3");
    EXPECT_EQ(label.size, 9);
    EXPECT_EQ(label.faceName, "宋体");

    // The English labels: a separator and a face any Latin font draws, the fields intact.
    const std::vector<DrawEntry> english =
        results.markerEntries(0.2, 0.1, MarkerLabels{"; ", "DejaVu Sans"});
    ASSERT_EQ(english.size(), 4u);
    const TextEntryFields englishLabel = ParseTextEntry(english[1].expression);
    EXPECT_EQ(englishLabel.text, "(-3.5; 0)");
    EXPECT_EQ(englishLabel.faceName, "DejaVu Sans");
    EXPECT_EQ(englishLabel.x, "-3.3");
    EXPECT_EQ(englishLabel.size, 9);
}

} // namespace
} // namespace mivaro
