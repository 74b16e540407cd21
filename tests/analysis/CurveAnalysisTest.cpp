// Curves with known answers: roots to the double nearest, poles and jumps refused, touching
// zeros, extrema with corners and constant stretches, intersections, integrals, domains, the
// Tavel form and variables.
#include "analysis/EntryAnalysis.h"
#include "document/Document.h"
#include "raster/DrawMonitor.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace mivaro {
namespace {

constexpr double Pi = std::numbers::pi;

// Whole ulps between two doubles of one sign (or both near 0).
double UlpsApart(double a, double b) {
    // Equal values return 0 here, which also keeps two equal infinities from reaching the division
    // below, where inf minus inf would give NaN.
    if (a == b)
        return 0;
    // The ulp is taken at the larger magnitude, so the distance is counted in the coarser spacing;
    // for a = 1 and b = 1 + 2^-52 the ulp is 2^-52 and the result is 1.
    const double ulp = std::nextafter(std::max(std::abs(a), std::abs(b)), INFINITY) -
                       std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) / ulp;
}

DrawEntry FunctionEntry(const std::string& text, const std::string& domain = {}) {
    return DrawEntry{text, EntryType::Function, FormulaForm::Normal, domain, 0.0f};
}

struct Fixture {
    Document document;

    std::size_t add(DrawEntry entry) {
        document.record.append(std::move(entry));
        // The record's size after the append is the new entry's number, so the first entry added
        // is 1, the number analyse passes on as entryNumber.
        return document.record.size();
    }

    // Runs with no monitor; other stays 0 in the tests that analyse a single curve, and integral
    // asks for the integral over [from, to].
    EntryAnalysisResult analyse(std::size_t entry, double from, double to, std::size_t other = 0,
                                bool integral = false) {
        EntryAnalysisRequest request;
        request.entryNumber = entry;
        request.otherEntry = other;
        request.from = from;
        request.to = to;
        request.integral = integral;
        return AnalyseEntry(document, request, nullptr);
    }
};

void ExpectRootsNear(const std::vector<double>& found, const std::vector<double>& expected,
                     double ulps) {
    // ASSERT_EQ returns from this helper only, so a count mismatch keeps the loop from indexing
    // past the shorter vector while the test goes on with its next case. Roots are paired by
    // position, so found must come in the same ascending order as expected.
    ASSERT_EQ(found.size(), expected.size()) << ::testing::PrintToString(found);
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_LE(UlpsApart(found[i], expected[i]), ulps)
            << "root " << i << ": " << found[i] << " expected " << expected[i];
}

TEST(CurveAnalysis, RootsToTheNearestDouble) {
    const struct {
        const char* name;
        const char* text;
        double from, to;
        std::vector<double> roots;
        double ulps; // how far the true root may be from the double nearest it
    } cases[] = {
        {"cubic", "x^3-x", -2, 2, {-1, 0, 1}, 0},
        {"sine, k pi", "sin(x)", -10, 10, {-3 * Pi, -2 * Pi, -Pi, 0, Pi, 2 * Pi, 3 * Pi}, 2},
        {"square root of two", "x^2-2", -3, 3, {-std::numbers::sqrt2, std::numbers::sqrt2}, 1},
        {"fixed point of cosine", "cos(x)-x", -3, 3, {0.7390851332151607}, 1},
        {"tangent: poles at +-pi/2 are no roots", "tan(x)", -3, 3, {0}, 0},
        {"tangent on [-4, 4]", "tan(x)", -4, 4, {-Pi, 0, Pi}, 2},
        {"pole of 1/x", "1/x", -5, 5, {}, 0},
        {"jumps of truncation", "(x|0)-0.5", -3, 3, {}, 0},
        {"jump onto 0 at the pole is no root", "x/abs(x)", -2, 3, {}, 0},
        {"double root", "x^2", -3, 3, {0}, 0},
        {"fourth-order root", "(x-1)^4", -3, 3, {1}, 0},
        {"cube root crossing", "x^3", -2, 3, {0}, 0},
        {"constant zero has no roots", "0*x", -3, 3, {}, 0},
        {"compiles to nothing", "", -3, 3, {}, 0},
    };
    // A fresh fixture per case keeps each document to one entry, so entry is always 1 and no
    // earlier curve adds roots. Exact roots such as 0 and ±1 of x^3-x allow 0 ulps, while expected
    // values like 3*Pi are rounded products and allow 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fixture;
        const std::size_t entry = fixture.add(FunctionEntry(c.text));
        ExpectRootsNear(fixture.analyse(entry, c.from, c.to).features.roots, c.roots, c.ulps);
    }
}

TEST(CurveAnalysis, ExtremaWithCornersAndWithoutConstantStretches) {
    const struct {
        const char* name;
        const char* text;
        double from, to;
        std::vector<AnalysisPoint> minima, maxima;
    } cases[] = {
        {"cubic", "x^3-3*x", -3, 3, {{1, -2}}, {{-1, 2}}},
        {"corner", "abs(x-0.5)", -2, 2, {{0.5, 0}}, {}},
        {"sine", "sin(x)", 0, 7, {{1.5 * Pi, -1}}, {{Pi / 2, 1}}},
        {"steps of truncation", "x|0", -3.5, 3.5, {}, {}},
        {"constant", "0*x", -3, 3, {}, {}},
        {"no extremum at an end", "x^2", 1, 3, {}, {}},
        {"none beside the poles of tangent", "tan(x)", -3, 3, {}, {}},
        {"none beside the pole of 1/x", "1/x", -5, 5, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fixture;
        const std::size_t entry = fixture.add(FunctionEntry(c.text));
        const CurveFeatures features = fixture.analyse(entry, c.from, c.to).features;
        // ASSERT_EQ inside the lambda returns from the lambda alone, so a wrong count of minima
        // still lets the maxima be checked. y is held to 1e-12 against 1e-10 for x, because the
        // curve is flat at an extremum and an error in x moves y only to second order.
        const auto check = [](const std::vector<AnalysisPoint>& found,
                              const std::vector<AnalysisPoint>& expected) {
            ASSERT_EQ(found.size(), expected.size());
            for (std::size_t i = 0; i < found.size(); ++i) {
                EXPECT_NEAR(found[i].x, expected[i].x,
                            1e-10 * std::max(1.0, std::abs(expected[i].x)));
                EXPECT_NEAR(found[i].y, expected[i].y,
                            1e-12 * std::max(1.0, std::abs(expected[i].y)));
            }
        };
        check(features.minima, c.minima);
        check(features.maxima, c.maxima);
    }
}

TEST(CurveAnalysis, IntersectionsAreTheRootsOfTheDifference) {
    Fixture fixture;
    const std::size_t parabola = fixture.add(FunctionEntry("x^2"));
    const std::size_t line = fixture.add(FunctionEntry("x+2"));
    const std::size_t tangent = fixture.add(FunctionEntry("2*x-1"));
    // Both intersections of x^2 and x+2 are exact doubles, so the points are compared with
    // EXPECT_EQ and no tolerance.
    const std::vector<AnalysisPoint> points = fixture.analyse(parabola, -5, 5, line).intersections;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (AnalysisPoint{-1, 1}));
    EXPECT_EQ(points[1], (AnalysisPoint{2, 4}));

    // x^2 - (2x - 1) is (x - 1)^2, a double zero: within about 1e-8 of 1 the difference is below
    // 1e-16 and lost in rounding, so x is only asked for to 1e-7.
    const std::vector<AnalysisPoint> touching =
        fixture.analyse(parabola, -5, 5, tangent).intersections;
    ASSERT_EQ(touching.size(), 1u) << "a tangent line touches once";
    EXPECT_NEAR(touching[0].x, 1, 1e-7);
}

TEST(CurveAnalysis, Integrals) {
    Fixture fixture;
    const std::size_t gauss = fixture.add(FunctionEntry("2.718281828459045^(0-x^2)"));
    // Over [-6, 6] the bell curve's tails are far below the tolerance, so the value must match
    // sqrt(pi) to 1e-10 relative, and the error estimate may be no larger.
    const IntegralResult bell = fixture.analyse(gauss, -6, 6, 0, true).integral;
    EXPECT_TRUE(bell.converged);
    EXPECT_NEAR(bell.value, std::sqrt(Pi), 1e-10 * std::sqrt(Pi));
    EXPECT_LE(bell.error, 1e-10 * std::sqrt(Pi));

    const IntegralResult reversed = fixture.analyse(gauss, 6, -6, 0, true).integral;
    // Compared exactly: reversing the ends must give the same number with its sign flipped.
    EXPECT_EQ(reversed.value, -bell.value) << "from b to a is the negative";

    const std::size_t cubic = fixture.add(FunctionEntry("x^3-x"));
    // x^3 - x is odd, so its integral over [-2, 2] is 0; the tolerance is absolute because a
    // tolerance relative to 0 would be 0.
    const IntegralResult odd = fixture.analyse(cubic, -2, 2, 0, true).integral;
    EXPECT_TRUE(odd.converged) << "a value that cancels to 0 still converges";
    EXPECT_NEAR(odd.value, 0, 1e-12);

    const std::size_t pole = fixture.add(FunctionEntry("1/x"));
    EXPECT_FALSE(fixture.analyse(pole, -1, 2, 0, true).integral.converged)
        << "across a pole there is no number to give";

    // With the range [-3, 3], the expected 3 is the length of [0, 3], the part of the range inside
    // the domain.
    const std::size_t half = fixture.add(FunctionEntry("1", "[0,a)"));
    const IntegralResult domain = fixture.analyse(half, -3, 3, 0, true).integral;
    EXPECT_TRUE(domain.converged);
    EXPECT_NEAR(domain.value, 3, 1e-12) << "only over the domain";
}

TEST(CurveAnalysis, EachDomainIntervalWithItsEnds) {
    const struct {
        const char* name;
        const char* text;
        const char* domain;
        std::vector<double> roots;
        std::size_t minima;
    } cases[] = {
        {"open end leaves the root out", "x", "(0,5)", {}, 0},
        {"closed end keeps it", "x", "[0,5]", {0}, 0},
        {"two intervals", "x^3-x", "[-2,-0.5],[0.5,2]", {-1, 1}, 1},
        {"no sign change across a gap", "x", "[-2,-1],[1,2]", {}, 0},
        {"no extremum at an interval's end", "x^2", "[-1,-0.5],(0.5,2]", {}, 0},
        {"unbounded below", "x^2-4", "(i,0]", {-2}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fixture;
        const std::size_t entry = fixture.add(FunctionEntry(c.text, c.domain));
        // The range is always [-5, 5]. In the two-interval case x^3 - x keeps its roots ±1, while
        // 0 falls in the gap, and its one minimum near 0.577 lies in [0.5, 2]. For x^2 on two
        // intervals the minimum at 0 lies in the gap. Roots are compared exactly.
        const CurveFeatures features = fixture.analyse(entry, -5, 5).features;
        EXPECT_EQ(features.roots, c.roots);
        EXPECT_EQ(features.minima.size(), c.minima);
    }
}

TEST(CurveAnalysis, TavelFormAndVariables) {
    Fixture fixture;
    fixture.document.variables.append(Variable{"k", 2});
    const std::size_t withVariable = fixture.add(FunctionEntry("y=k*x-1"));
    // k = 2 gives the root 0.5. After the first variable is replaced by k = 4, the same entry
    // gives 0.25, so the analysis uses the variable's current value.
    ExpectRootsNear(fixture.analyse(withVariable, -3, 3).features.roots, {0.5}, 0);
    fixture.document.variables.replace(1, Variable{"k", 4});
    ExpectRootsNear(fixture.analyse(withVariable, -3, 3).features.roots, {0.25}, 0);

    const std::size_t shifted =
        fixture.add(DrawEntry{"y=x2aE", EntryType::Function, FormulaForm::Tavel, {}, 0.0f});
    const std::size_t square =
        fixture.add(DrawEntry{"y=x5AE", EntryType::Function, FormulaForm::Tavel, {}, 0.0f});
    // One TavelColumn is reused, so the second column appended still carries coefficients[0] = 1.5
    // beside coefficients[10] = 2; entryNumber ties each column to its entry.
    TavelColumn column;
    column.entryNumber = static_cast<int>(shifted);
    column.coefficients[0] = 1.5;
    fixture.document.tavel.append(column);
    column.entryNumber = static_cast<int>(square);
    column.coefficients[10] = 2;
    fixture.document.tavel.append(column);
    ExpectRootsNear(fixture.analyse(shifted, -3, 3).features.roots, {1.5}, 0);
    const CurveFeatures parabola = fixture.analyse(square, -3, 3).features;
    ExpectRootsNear(parabola.roots, {0}, 0);
    ASSERT_EQ(parabola.minima.size(), 1u);
    EXPECT_EQ(parabola.minima[0].y, 0);
}

TEST(CurveAnalysis, NotAFunctionGivesNothing) {
    Fixture fixture;
    const std::size_t line =
        fixture.add(DrawEntry{"LINE(M,0,0,1,1)", EntryType::Figure, FormulaForm::None, {}, 0.0f});
    const EntryAnalysisResult result = fixture.analyse(line, -3, 3);
    EXPECT_TRUE(result.features.roots.empty());
    EXPECT_TRUE(result.features.minima.empty());
}

TEST(CurveAnalysis, CancelledThroughTheMonitor) {
    Fixture fixture;
    const std::size_t entry = fixture.add(FunctionEntry("sin(x)"));
    // The callback returns false on every call. The request spans [-1e6, 1e6] at a million pixel
    // columns, and the result must be marked cancelled with no roots, though sin(x) has about
    // 636,620 there (2e6 / π), so no partial list is handed back.
    DrawMonitor monitor([](std::size_t, std::size_t) { return false; }, 1);
    EntryAnalysisRequest request;
    request.entryNumber = entry;
    request.from = -1e6;
    request.to = 1e6;
    request.density.pixelColumns = 1000000;
    request.density.visibleWidth = 2e6;
    const EntryAnalysisResult result = AnalyseEntry(fixture.document, request, &monitor);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.features.roots.empty());
}

} // namespace
} // namespace mivaro
