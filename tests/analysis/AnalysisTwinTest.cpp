// The fast analysis against its plain twin on seeded random functions of the differential
// test's generator: every root and extremum the twin can tell apart is found, and every point
// found is confirmed by the twin or by an exact check of the values beside it.
#include "RandomExpressions.h"
#include "ReferenceAnalysis.h"
#include "analysis/EntryAnalysis.h"
#include "document/Document.h"
#include "document/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace mivaro {
namespace {

constexpr std::uint64_t Seed = 20261215;
constexpr int FunctionCount = 40;
constexpr double From = -10;
constexpr double To = 10;

bool HasNeighbour(const std::vector<double>& xs, std::size_t index, double distance) {
    return (index > 0 && xs[index] - xs[index - 1] <= distance) ||
           (index + 1 < xs.size() && xs[index + 1] - xs[index] <= distance);
}

std::vector<double> Xs(const std::vector<AnalysisPoint>& points) {
    std::vector<double> xs;
    for (const AnalysisPoint& point : points)
        xs.push_back(point.x);
    return xs;
}

bool AnyWithin(const std::vector<double>& xs, double x, double distance) {
    return std::any_of(xs.begin(), xs.end(),
                       [&](double other) { return std::abs(other - x) <= distance; });
}

// f changes sign between the neighbouring doubles of x, or is 0 there.
bool ExactSignCheck(AnalysedFunction& f, double x) {
    const double below = f.at(std::nextafter(x, -INFINITY));
    const double above = f.at(std::nextafter(x, INFINITY));
    return f.at(x) == 0 || (below < 0) != (above < 0) || below == 0 || above == 0;
}

// f at x is at least (sign +1) or at most (sign -1) its values a little way off on both sides.
bool ExactExtremumCheck(AnalysedFunction& f, double x, double sign, double distance) {
    const double y = sign * f.at(x);
    const double slack = 1e-12 * std::abs(y);
    return y + slack >= sign * f.at(x - distance) && y + slack >= sign * f.at(x + distance);
}

TEST(AnalysisTwin, AgreesOnRandomFunctions) {
    testing::RandomExpressions random(Seed, {"x", "x", "x", "k"});
    int compared = 0;
    int rootsCompared = 0;
    int extremaCompared = 0;
    for (int n = 0; n < FunctionCount; ++n) {
        Document document;
        document.variables.append(Variable{"k", random.value()});
        std::string text = random.normalForm();
        document.record.append(DrawEntry{text, EntryType::Function, FormulaForm::Normal, {}, 0.0f});
        // Shifted by its value somewhere on the range, so that most curves cross 0 there.
        {
            EntryFunction unshifted(document, 1);
            const double shift =
                unshifted.at(From + (To - From) * static_cast<double>(random.below(1000)) / 1000);
            text = "(" + text + ")-(" + FormatRoundTrip(shift) + ")";
            document.record.entry(1).expression = text;
        }
        SCOPED_TRACE(text);
        EntryFunction f(document, 1);
        if (!f.valid())
            continue;
        ++compared;

        EntryAnalysisRequest request;
        request.entryNumber = 1;
        request.from = From;
        request.to = To;
        const CurveFeatures fast = AnalyseEntry(document, request, nullptr).features;
        const testing::ReferenceFeatures twin = testing::ReferenceAnalyse(f, From, To);

        // Features closer than a few of the fast samples apart cannot all be told apart there.
        const double fastStep = (To - From) / (SamplingDensity::MinimumSamples - 1);
        const double crowd = 4 * fastStep;
        std::vector<double> twinFeatures = twin.roots;
        for (const auto& list : {twin.minima, twin.maxima})
            for (const AnalysisPoint& point : list)
                twinFeatures.push_back(point.x);
        std::sort(twinFeatures.begin(), twinFeatures.end());
        const auto crowded = [&](double x) {
            return std::count_if(twinFeatures.begin(), twinFeatures.end(),
                                 [&](double other) { return std::abs(other - x) <= crowd; }) > 1;
        };

        // A sign change inside one step of the fast sampling that its samples do not show
        // (an accumulation of steps, a pair of roots) is beyond any sampling of that density.
        const auto seenBySamples = [&](double x) {
            const double index = std::floor((x - From) / fastStep);
            const double below = f.at(From + index * fastStep);
            const double above = f.at(From + (index + 1) * fastStep);
            return below != 0 && above != 0 && (below < 0) != (above < 0);
        };
        for (std::size_t i = 0; i < twin.roots.size(); ++i) {
            const double x = twin.roots[i];
            if (crowded(x) || HasNeighbour(twin.roots, i, crowd) || !seenBySamples(x))
                continue;
            ++rootsCompared;
            EXPECT_TRUE(AnyWithin(fast.roots, x, 1e-9 * std::max(1.0, std::abs(x))))
                << "twin root " << x << " not found";
        }
        for (double x : twin.touchingRoots) {
            if (crowded(x))
                continue;
            ++rootsCompared;
            EXPECT_TRUE(AnyWithin(fast.roots, x, 2 * twin.step))
                << "twin touching zero " << x << " not found";
        }
        for (double x : fast.roots)
            EXPECT_TRUE(AnyWithin(twin.roots, x, 1e-9 * std::max(1.0, std::abs(x))) ||
                        AnyWithin(twin.touchingRoots, x, 2 * twin.step) || ExactSignCheck(f, x))
                << "root " << x << " not confirmed";

        const auto compareExtrema = [&](const std::vector<AnalysisPoint>& twinPoints,
                                        const std::vector<AnalysisPoint>& fastPoints, double sign) {
            const std::vector<double> fastXs = Xs(fastPoints);
            const std::vector<double> twinXs = Xs(twinPoints);
            for (const AnalysisPoint& point : twinPoints) {
                if (crowded(point.x) || point.x - From <= crowd || To - point.x <= crowd)
                    continue;
                ++extremaCompared;
                EXPECT_TRUE(AnyWithin(fastXs, point.x, 2 * twin.step))
                    << (sign > 0 ? "twin maximum " : "twin minimum ") << point.x << " not found";
            }
            for (const AnalysisPoint& point : fastPoints)
                EXPECT_TRUE(AnyWithin(twinXs, point.x, 2 * twin.step) ||
                            ExactExtremumCheck(f, point.x, sign, twin.step / 100))
                    << (sign > 0 ? "maximum " : "minimum ") << point.x << " not confirmed";
        };
        compareExtrema(twin.minima, fast.minima, -1);
        compareExtrema(twin.maxima, fast.maxima, 1);
    }
    RecordProperty("functions", compared);
    RecordProperty("roots", rootsCompared);
    RecordProperty("extrema", extremaCompared);
    std::printf("compared %d functions, %d roots, %d extrema with the twin\n", compared,
                rootsCompared, extremaCompared);
    EXPECT_GT(rootsCompared, 0);
    EXPECT_GT(extremaCompared, 0);
}

// The intersections of two curves from their own samples, looking at their differences only
// where the curves come near each other, give exactly what the analysis of all the differences
// gives: seeded random pairs (each once against a shifted copy of itself, so that the curves
// run close), and pairs that touch, coincide, run parallel or cross at steep slopes.
TEST(AnalysisTwin, SampledDifferenceMatchesTheDifferencesOfAllSamples) {
    testing::RandomExpressions random(Seed + 1, {"x", "x", "x", "k"});
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"x^2", "2*x-1"},         {"sin(x)", "sin(x)"},     {"x", "x+1e-300"},
        {"x^3", "0*x"},           {"(x-1)^4", "0*x"},       {"tan(x)", "x"},
        {"1/x", "0-1/x"},         {"(x|0)-0.5", "0.25"},    {"sin(x*50)*100", "cos(x*49)*100"},
        {"x*1e300", "0-x*1e300"}, {"sin(x)*1e-300", "0*x"}, {"abs(x)", "x^2"},
    };
    for (int n = 0; n < 30; ++n) {
        const std::string text = random.normalForm();
        pairs.push_back({text, random.normalForm()});
        pairs.push_back({text, "(" + text + ")+" + FormatRoundTrip(random.value() * 1e-3)});
    }
    int compared = 0;
    int intersections = 0;
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first + " and " + second);
        Document document;
        document.variables.append(Variable{"k", 1.5});
        for (const std::string& text : {first, second})
            document.record.append(
                DrawEntry{text, EntryType::Function, FormulaForm::Normal, {}, 0.0f});
        EntryFunction f(document, 1);
        EntryFunction g(document, 2);
        if (!f.valid() || !g.valid())
            continue;
        DifferenceFunction difference(f, g);
        const AnalysisInterval interval{From, To, true, true};
        SampledCurve fSamples;
        SampledCurve gSamples;
        SampledCurve all;
        ASSERT_TRUE(SampleCurve(f, interval, {}, nullptr, fSamples));
        ASSERT_TRUE(SampleCurve(g, interval, {}, nullptr, gSamples));
        ASSERT_TRUE(SampleCurve(difference, interval, {}, nullptr, all));
        const CurveFeatures plain =
            AnalyseSamples(difference, all, FeatureKinds::RootsAndTouchingZeros, nullptr);
        const CurveFeatures fast = AnalyseSampledDifference(
            difference, fSamples, BlockRanges(fSamples), gSamples, BlockRanges(gSamples), nullptr);
        EXPECT_EQ(fast.roots, plain.roots);
        EXPECT_EQ(fast.poles, plain.poles);
        ++compared;
        intersections += static_cast<int>(plain.roots.size());
    }
    std::printf("compared %d pairs, %d intersections\n", compared, intersections);
    EXPECT_GT(intersections, 0);
}

} // namespace
} // namespace mivaro
