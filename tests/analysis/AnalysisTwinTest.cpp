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
#include <gtest/gtest.h>
#include <limits>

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

} // namespace
} // namespace mivaro
