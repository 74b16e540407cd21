// Random function and parametric texts from the differential test's generator, each drawn alone:
// an entry the diagnosis calls an error draws nothing, and one without an error draws at least a
// pixel unless the diagnosis says it misses the canvas.
#include "diagnosis/EntryDiagnosis.h"
#include "document/ApplicationState.h"
#include "document/Document.h"
#include "expression/RandomExpressions.h"
#include "platform/RasterCanvas.h"
#include "render/Renderer.h"

#include <gtest/gtest.h>

namespace mivaro {
namespace {

constexpr int Width = 576;
constexpr int Height = 344;
constexpr int Count = 400;
constexpr std::uint64_t Seed = 20261215;

bool DrawsAPixel(Document& document) {
    ApplicationState state;
    RasterCanvas canvas(Width, Height, document.settings.colours[BackgroundColour]);
    Renderer renderer(canvas, document, state);
    renderer.Redraw();
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (canvas.pixel(x, y) != document.settings.colours[BackgroundColour])
                return true;
    return false;
}

std::string RandomDomain(testing::RandomExpressions& random) {
    const char* domains[] = {"",       "",      "",          "[-3,3]", "(0,1),[2,5)",
                             "[3,-3]", "(i,0]", "[0,a)",     "abc",    "(0,1),(2",
                             "[a,b]",  "-3,3",  "[100,200]", "(1,1)",  "[0.5,0.5]"};
    return domains[random.below(std::size(domains))];
}

TEST(DiagnosisRandomTest, ErrorsDrawNothingAndEverythingElseDrawsOrSaysWhyNot) {
    testing::RandomExpressions random(Seed, {"x", "x", "t", "k", "m", "k 1"});
    for (int i = 0; i < Count; ++i) {
        Document document = DefaultDocument();
        document.settings.drawAxis = {false, false};
        document.variables.append({"k", random.value()});
        DrawEntry entry;
        if (random.chance(0.2)) {
            entry = {random.normalForm() + (random.chance(0.9) ? ";" : "") + random.normalForm(),
                     EntryType::Parametric, FormulaForm::Normal,
                     random.chance(0.5) ? "[0,6.3]" : RandomDomain(random),
                     random.chance(0.9) ? 0.1f : 0.0f};
        } else {
            entry = {random.normalForm(), EntryType::Function, FormulaForm::Normal,
                     RandomDomain(random), 0};
        }
        // Draw skips an entry without text, and the diagnosis calls that no fault.
        if (entry.expression.empty())
            continue;
        document.record.append(entry);
        const EntryDiagnosis diagnosis = DiagnoseEntry(document, 1);
        const bool offCanvas =
            std::any_of(diagnosis.findings.begin(), diagnosis.findings.end(),
                        [](const Finding& finding) { return finding.kind == "off-canvas"; });
        const bool drew = DrawsAPixel(document);
        SCOPED_TRACE("text '" + entry.expression + "' domain '" + entry.domain + "'\n" +
                     diagnosis.reason());
        if (diagnosis.level == DiagnosisLevel::Error) {
            EXPECT_FALSE(drew);
        } else if (!offCanvas) {
            EXPECT_TRUE(drew);
        }
    }
}

} // namespace
} // namespace mivaro
