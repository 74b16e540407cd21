/*
 * Checks DiagnoseEntry against a shared table of entries, where each case gives the expected level
 * and a fragment of the reason text. A second test draws the same documents through Renderer and
 * confirms that the Error level goes with an entry that draws nothing, and any other level with
 * one that draws. DocumentFor builds each case's document, so both tests see the same variable k
 * and the same Tavel column.
 */
#include "render/EntryDiagnosis.h"

#include "RecordingCanvas.h"
#include "document/ApplicationState.h"
#include "document/Document.h"
#include "render/Renderer.h"

#include <gtest/gtest.h>

namespace mivaro {
namespace {

using test::RecordingCanvas;

// One table row: the entry placed as entry 1, the level DiagnoseEntry should return ({} for cases
// that expect no diagnosis), and a fragment that must appear in the reason.
struct DiagnosisCase {
    const char* name;
    DrawEntry entry;
    DiagnosisLevel level;
    const char* reason; // a part of the reason; "" for none
};

// Warning cases, such as an unknown name counted as 0, still draw. The draw test relies on this,
// because only Error cases must come out empty.
const DiagnosisCase Cases[] = {
    {"plain function", {"x^2/4", EntryType::Function, FormulaForm::Normal, "", 0}, {}, ""},
    {"variable and parameter", {"k*x+t", EntryType::Function, FormulaForm::Normal, "", 0}, {}, ""},
    {"known functions",
     {"sin(x)+LG(x)+a(5)(2)+abs(x)", EntryType::Function, FormulaForm::Normal, "", 0},
     {},
     ""},
    {"blank entry draws nothing but is no fault", {}, {}, ""},
    {"nothing after =",
     {"y=", EntryType::Function, FormulaForm::Normal, "", 0},
     DiagnosisLevel::Error,
     "“=”后没有表达式"},
    {"unknown name",
     {"m*x+m", EntryType::Function, FormulaForm::Normal, "", 0},
     DiagnosisLevel::Warning,
     "未知的名称“m”，按 0 计算"},
    {"a blank makes a name",
     {"x +1", EntryType::Function, FormulaForm::Normal, "", 0},
     DiagnosisLevel::Warning,
     "“x ”"},
    {"unknown function",
     {"foo(x)*2", EntryType::Function, FormulaForm::Normal, "", 0},
     DiagnosisLevel::Warning,
     "未知的函数“foo”"},
    {"no implicit multiplication",
     {"2(x+1)", EntryType::Function, FormulaForm::Normal, "", 0},
     DiagnosisLevel::Warning,
     "未知的函数“2”"},
    {"parametric", {"cos(t);sin(t)", EntryType::Parametric, FormulaForm::Normal, "", 0.1f}, {}, ""},
    {"parametric without ;",
     {"cos(t)", EntryType::Parametric, FormulaForm::Normal, "", 0.1f},
     DiagnosisLevel::Error,
     "“;”"},
    {"parametric with an empty y",
     {"cos(t);", EntryType::Parametric, FormulaForm::Normal, "", 0.1f},
     DiagnosisLevel::Error,
     "y：表达式为空"},
    {"tavel", {"a3xE", EntryType::Function, FormulaForm::Tavel, "", 0}, {}, ""},
    {"tavel too short",
     {"a3x", EntryType::Function, FormulaForm::Tavel, "", 0},
     DiagnosisLevel::Error,
     "不足4个字符"},
    {"tavel without column",
     {"a3xE", EntryType::Function, FormulaForm::Tavel, "", 0},
     DiagnosisLevel::Error,
     "没有“Tavel式”变量"},
    {"figure", {"line(m,0,0,1,1)", EntryType::Figure, FormulaForm::None, "", 0}, {}, ""},
    {"figure without (",
     {"LINE", EntryType::Figure, FormulaForm::None, "", 0},
     DiagnosisLevel::Error,
     "缺少“(”"},
    {"unknown figure",
     {"CIRCLE(M,0,0,1)", EntryType::Figure, FormulaForm::None, "", 0},
     DiagnosisLevel::Error,
     "“CIRCLE”"},
};

// A document whose entry 1 is the case's entry; variable k exists, and in the Tavel cases entry
// 1 has a column unless the case says it has none.
Document DocumentFor(const DiagnosisCase& c) {
    Document document = DefaultDocument();
    // Axes are turned off so that the draw test records only the entry's own lines.
    document.settings.drawAxis = {false, false};
    document.variables.append({"k", 2});
    document.record.append(c.entry);
    // The column is left out by matching the case name, so renaming that case would give it a
    // column.
    if (std::string_view(c.name) != "tavel without column") {
        TavelColumn column;
        column.entryNumber = 1;
        column.coefficients[0] = 1;
        document.tavel.append(column);
    }
    return document;
}

TEST(EntryDiagnosisTest, NamesWhatDrawsNothingOrCountsAsZero) {
    for (const DiagnosisCase& c : Cases) {
        const EntryDiagnosis diagnosis = DiagnoseEntry(DocumentFor(c), 1);
        EXPECT_EQ(diagnosis.level, c.level) << c.name << ": " << diagnosis.reason;
        // A fragment is matched with find, so the reason may carry more text around it. An empty
        // fragment demands an empty reason.
        if (*c.reason)
            EXPECT_NE(diagnosis.reason.find(c.reason), std::string::npos)
                << c.name << ": " << diagnosis.reason;
        else
            EXPECT_EQ(diagnosis.reason, "") << c.name;
    }
}

// The diagnosis agrees with Draw: an error exactly when the entry draws nothing.
TEST(EntryDiagnosisTest, AnErrorIsExactlyAnEntryThatDrawsNothing) {
    for (const DiagnosisCase& c : Cases) {
        // The blank entry is skipped: it draws nothing yet is no error, the one case where the
        // rule would not hold.
        if (c.entry.expression.empty())
            continue;
        Document document = DocumentFor(c);
        ApplicationState state;
        RecordingCanvas canvas(576, 344);
        Renderer renderer(canvas, document, state);
        renderer.DrawAll();
        EXPECT_EQ(canvas.lines.empty(), c.level == DiagnosisLevel::Error) << c.name;
    }
}

TEST(EntryDiagnosisTest, NumbersOutsideTheRecordHaveNothingToSay) {
    const Document document = DefaultDocument();
    // The default document has no entries, so numbers 0 and 1 both fall outside the record.
    EXPECT_EQ(DiagnoseEntry(document, 0).level, DiagnosisLevel::None);
    EXPECT_EQ(DiagnoseEntry(document, 1).level, DiagnosisLevel::None);
}

} // namespace
} // namespace mivaro
