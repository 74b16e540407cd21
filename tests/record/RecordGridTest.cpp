/*
 * Checks the record and Tavel grids of the RecordGridsTest fixture against the document they edit.
 * It covers what a record line shows for an entry, how typed cells are read back into DrawEntry
 * fields, and how adding, deleting and changing forms keep the Tavel columns in step with the
 * Tavel-form entries. It also covers the delete question with its shortening, and the diagnoses
 * and suggestions marked on lines. Edits go through the fixture's Edit and Delete helpers, and
 * Refresh is called whenever the document is changed directly.
 */
#include "RecordGridsFixture.h"
#include "platform/PosixFileStore.h"
#include "support/TemporaryFolder.h"

#include <QImage>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace mivaro::testing {
namespace {

using Texts = std::vector<std::string>;

struct ShownCase {
    const char* name;
    DrawEntry entry;
    Texts line; // fields 1 to 5
};

// What a line shows for the entry read from a file: the same as it showed before saving.
TEST_F(RecordGridsTest, ALineShowsItsEntry) {
    // An unknown type shows an empty cell. A curve with no form or an unknown form shows the
    // normal form, while figures and text show none. A span of 0 shows empty, and small spans keep
    // their digits.
    const ShownCase cases[] = {
        {"function",
         {"x^2", EntryType::Function, FormulaForm::Normal, "[0,1]", 0.0f},
         {"1-函数", "1-普通式", "x^2", "[0,1]", ""}},
        {"tavel parametric",
         {"a3xE;x", EntryType::Parametric, FormulaForm::Tavel, "(0,9)", 0.25f},
         {"3-参数方程", "2-Tavel式", "a3xE;x", "(0,9)", "0.25"}},
        {"figure has no form",
         {"LINE(M,0,0,1,1)", EntryType::Figure, FormulaForm::None, "", 0.0f},
         {"2-几何图形", "", "LINE(M,0,0,1,1)", "", ""}},
        {"text has no form",
         {"a,S,1,1,宋体,9,F,F,F,F,#000000", EntryType::Text, FormulaForm::None, "", 0.0f},
         {"4-文字", "", "a,S,1,1,宋体,9,F,F,F,F,#000000", "", ""}},
        {"added, not yet edited", {}, {"1-函数", "1-普通式", "", "", ""}},
        {"curve without form draws normal",
         {"x", EntryType::Function, FormulaForm::None, "", 0.f},
         {"1-函数", "1-普通式", "x", "", ""}},
        {"unknown form draws normal",
         {"x", EntryType::Function, FormulaForm{3}, "", 0.f},
         {"1-函数", "1-普通式", "x", "", ""}},
        {"unknown type",
         {"x", EntryType{7}, FormulaForm::Normal, "", 0.f},
         {"", "1-普通式", "x", "", ""}},
        {"small span",
         {"x;x", EntryType::Parametric, FormulaForm::Normal, "", 1e-10f},
         {"3-参数方程", "1-普通式", "x;x", "", "1e-10"}},
        {"span of a ten-thousandth in fixed form",
         {"x;x", EntryType::Parametric, FormulaForm::Normal, "", 0.0001f},
         {"3-参数方程", "1-普通式", "x;x", "", "0.0001"}},
    };
    // Each case replaces the record with its one entry. Field 0 must show 1 and is checked apart
    // from the five fields.
    for (const ShownCase& c : cases) {
        document.record.clear();
        document.record.append(c.entry);
        Refresh();
        Texts shown = Line(record, 1);
        EXPECT_EQ(shown.front(), "1") << c.name;
        shown.erase(shown.begin());
        EXPECT_EQ(shown, c.line) << c.name;
    }
}

TEST_F(RecordGridsTest, AnEmptyRecordShowsOnePlaceholderLineThatTheFirstEditFills) {
    EXPECT_EQ(record.lineCount(), 1);
    EXPECT_EQ(Line(record, 1), (Texts{"1", "1-函数", "1-普通式", "", "", ""}));

    Edit(record, 1, ExpressionField, "x^2/4");
    ASSERT_EQ(document.record.size(), 1u);
    EXPECT_EQ(document.record.entry(1),
              (DrawEntry{"x^2/4", EntryType::Function, FormulaForm::Normal, "", 0.0f}));
    // No line is added, because the placeholder is the line that became entry 1.
    EXPECT_EQ(record.lineCount(), 1);
    EXPECT_TRUE(state.documentModified);
}

struct TypeCase {
    const char* typed;
    const char* label;
    EntryType type;
};

TEST_F(RecordGridsTest, ATypedTypeIsRelabelled) {
    // "3", "2" and a full label pick their types. "7", a name without its digit, empty text and
    // "3.5" all become the function type.
    const TypeCase cases[] = {
        {"3", "3-参数方程", EntryType::Parametric}, {"2", "2-几何图形", EntryType::Figure},
        {"4-文字", "4-文字", EntryType::Text},      {"7", "1-函数", EntryType::Function},
        {"函数", "1-函数", EntryType::Function},    {"", "1-函数", EntryType::Function},
        {"3.5", "1-函数", EntryType::Function},
    };
    // AddEntries gives entry n the expression "x*n", which the check below relies on.
    AddEntries(1);
    for (const TypeCase& c : cases) {
        state.documentModified = false;
        Edit(record, 1, TypeField, c.typed);
        EXPECT_EQ(record.text(1, TypeField), c.label) << c.typed;
        EXPECT_EQ(document.record.entry(1).type, c.type) << c.typed;
        EXPECT_EQ(document.record.entry(1).expression, "x*1") << "the rest of the line stays";
        EXPECT_TRUE(state.documentModified);
    }
}

TEST_F(RecordGridsTest, AnEditCopiesTheWholeLineAsItShows) {
    document.record.append({"old", EntryType::Figure, FormulaForm::None, "", 0.0f});
    document.record.append({"x;x", EntryType::Parametric, FormulaForm::Normal, "", 1e-10f});
    document.record.append({});
    Refresh();

    // The entry is rebuilt from every shown field, and the figure's form cell is empty, so the
    // form stays None.
    Edit(record, 1, ExpressionField, "LINE(S,0,0,5,5)");
    EXPECT_EQ(document.record.entry(1),
              (DrawEntry{"LINE(S,0,0,5,5)", EntryType::Figure, FormulaForm::None, "", 0.0f}))
        << "a figure keeps having no form";

    Edit(record, 2, DomainField, "[0,1]");
    EXPECT_EQ(document.record.entry(2).span, 1e-10f) << "a span not edited is kept exactly";

    Edit(record, 2, SpanField, "0.50");
    EXPECT_EQ(document.record.entry(2).span, 0.5f);
    EXPECT_EQ(record.text(2, SpanField), "0.5");
    Edit(record, 2, SpanField, "1e99");
    // 1e99 overflows a float, yet the stored span must still be finite.
    EXPECT_TRUE(std::isfinite(document.record.entry(2).span));

    Edit(record, 3, DomainField, "[0,1]");
    EXPECT_EQ(document.record.entry(3),
              (DrawEntry{"", EntryType::Function, FormulaForm::Normal, "[0,1]", 0.0f}))
        << "an added entry takes the labels its line shows";
}

TEST_F(RecordGridsTest, AddOnAnEmptyRecordGivesTwoBlankEntries) {
    // Add on an empty record first turns the placeholder into a blank entry and then appends a
    // second one.
    record.addLine();
    ASSERT_EQ(document.record.size(), 2u);
    EXPECT_EQ(document.record.entry(1), DrawEntry{});
    EXPECT_EQ(document.record.entry(2), DrawEntry{});
    EXPECT_EQ(record.lineCount(), 2);
    EXPECT_EQ(Line(record, 2), (Texts{"2", "1-函数", "1-普通式", "", "", ""}));
    EXPECT_TRUE(state.documentModified);

    record.addLine();
    EXPECT_EQ(document.record.size(), 3u);
    EXPECT_EQ(record.text(3, NumberField), "3");
}

TEST_F(RecordGridsTest, ChoosingTheTavelFormInsertsAColumnInEntryOrder) {
    AddEntries(5);
    // AddTavelColumn puts its value in coefficient 0, so 11 and 44 show which column went where.
    AddTavelColumn(1, 11);
    AddTavelColumn(4, 44);
    document.record.entry(1).form = FormulaForm::Tavel;
    document.record.entry(4).form = FormulaForm::Tavel;
    Refresh();

    // Entry 2's new column goes between those of entries 1 and 4, and it starts at all zeros.
    Edit(record, 2, FormField, "2");
    EXPECT_EQ(record.text(2, FormField), "2-Tavel式");
    EXPECT_EQ(document.record.entry(2).form, FormulaForm::Tavel);
    EXPECT_EQ(TavelEntries(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(document.tavel.at(2).coefficients, (std::array<double, 20>{}));
    EXPECT_EQ(Labels(tavel), (Texts{"1", "2", "4"}));

    Edit(record, 5, FormField, "2-Tavel式");
    EXPECT_EQ(TavelEntries(), (std::vector<int>{1, 2, 4, 5}));

    // An entry that has its column keeps it, values and all.
    Edit(record, 4, FormField, "2-Tavel式");
    EXPECT_EQ(TavelEntries(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(document.tavel.at(3).coefficients[0], 44);
}

TEST_F(RecordGridsTest, LeavingTheTavelFormRemovesTheColumn) {
    AddEntries(3);
    AddTavelColumn(2, 7);
    AddTavelColumn(3, 8);
    Refresh();
    Edit(record, 3, FormField, "1-普通式");
    EXPECT_EQ(TavelEntries(), std::vector<int>{2});
    EXPECT_EQ(document.record.entry(3).form, FormulaForm::Normal);

    // The last one: the Tavel grid goes back to its scratch line, still showing the values.
    Edit(record, 2, FormField, "5");
    EXPECT_EQ(record.text(2, FormField), "1-普通式");
    EXPECT_TRUE(document.tavel.empty());
    EXPECT_EQ(tavel.lineCount(), 1);
    EXPECT_EQ(tavel.text(1, 0), "数据");
    EXPECT_EQ(tavel.text(1, 1), "7");
    EXPECT_EQ(tavel.text(1, 2), "0");
}

TEST_F(RecordGridsTest, TheScratchLineFeedsTheFirstTavelColumn) {
    AddEntries(2);
    Refresh();
    Edit(tavel, 1, 1, "2");
    // Field 11 is coefficient slot 10.
    Edit(tavel, 1, 11, "3.50");
    EXPECT_EQ(tavel.text(1, 11), "3.5");
    EXPECT_TRUE(document.tavel.empty()) << "typed values live only in the grid";

    // Making entry 2 Tavel-form turns the scratch line's typed values into its new column.
    Edit(record, 2, FormField, "2");
    ASSERT_EQ(TavelEntries(), std::vector<int>{2});
    std::array<double, 20> expected{};
    expected[0] = 2;
    expected[10] = 3.5;
    EXPECT_EQ(document.tavel.at(1).coefficients, expected);
    EXPECT_EQ(Labels(tavel), Texts{"2"});
    EXPECT_EQ(tavel.text(1, 11), "3.5");
}

TEST_F(RecordGridsTest, DeletingRenumbersTheLinesAndTheTavelColumns) {
    AddEntries(3);
    document.record.entry(3).form = FormulaForm::Tavel;
    AddTavelColumn(3, 5);
    Refresh();

    // Deleting entry 1 moves entry 3 to number 2, and its column is relabelled to match.
    Delete(record, 1, ExpressionField, MessageResult::Yes);
    ASSERT_EQ(document.record.size(), 2u);
    EXPECT_EQ(document.record.entry(1).expression, "x*2");
    EXPECT_EQ(Labels(record), (Texts{"1", "2"}));
    EXPECT_EQ(TavelEntries(), std::vector<int>{2});
    EXPECT_EQ(Labels(tavel), Texts{"2"});
    EXPECT_EQ(tavel.text(1, 1), "5");

    // A Tavel-form entry takes its column with it.
    Delete(record, 2, TypeField, MessageResult::Yes);
    EXPECT_TRUE(document.tavel.empty());
    EXPECT_EQ(document.record.size(), 1u);
}

TEST_F(RecordGridsTest, ADeletedEntryTakesAColumnItHadAgainstItsForm) {
    // A file may hold a column for an entry in the normal form; it must not pass to the entry
    // that takes the deleted one's number.
    AddEntries(3);
    AddTavelColumn(2, 1);
    AddTavelColumn(3, 2);
    document.record.entry(3).form = FormulaForm::Tavel;
    Refresh();
    // Entry 2's stray column goes with it, and entry 3's column, holding 2, becomes entry 2's.
    Delete(record, 2, TypeField, MessageResult::Yes);
    EXPECT_EQ(TavelEntries(), std::vector<int>{2});
    EXPECT_EQ(document.tavel.at(1).coefficients[0], 2);
}

TEST_F(RecordGridsTest, DeletingTheOnlyEntryLeavesThePlaceholderLine) {
    AddEntries(1);
    Refresh();
    Delete(record, 1, ExpressionField, MessageResult::Yes);
    EXPECT_TRUE(document.record.empty());
    EXPECT_EQ(record.lineCount(), 1);
    // The placeholder line shows an empty expression.
    EXPECT_EQ(record.text(1, ExpressionField), "");
}

TEST_F(RecordGridsTest, TheDeleteQuestionAndItsAnswers) {
    AddEntries(2);
    Refresh();
    Delete(record, 2, DomainField, MessageResult::No);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The text is a fixed lead, then CRLF, then the entry's type label, a colon and its
    // expression.
    EXPECT_EQ(dialogs.messages[0].text, "确认是否删除函数\r\n1-函数：x*2");
    EXPECT_EQ(dialogs.messages[0].caption, "确认删除");
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(document.record.size(), 2u) << "No keeps the entry";
    EXPECT_TRUE(state.documentModified) << "but marks the document modified";

    // No current data cell: nothing happens at all.
    state.documentModified = false;
    for (GridCell cell : {GridCell{0, 0}, GridCell{1, NumberField}, GridCell{3, TypeField}}) {
        record.moveCursor(cell.line, cell.field);
        record.deleteAtCursor();
    }
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(state.documentModified);
}

struct ShortenCase {
    const char* name;
    std::string text;
    std::string shown;
};

TEST_F(RecordGridsTest, TheQuestionCutsLongTextsAtFiftyBytesOfTheFileCodePage) {
    const std::string zhong = "中"; // two bytes in GB18030
    auto repeat = [](const std::string& piece, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    // Texts of up to 53 bytes stay whole. Longer ones keep at most 50 bytes of whole characters
    // plus "...": 61 bytes made of "a" and thirty two-byte characters keep "a" plus 24 of them,
    // which is 49 bytes.
    const ShortenCase cases[] = {
        {"53 bytes stay", std::string(53, 'a'), std::string(53, 'a')},
        {"54 bytes are cut", std::string(54, 'a'), std::string(50, 'a') + "..."},
        {"60 bytes of Chinese", repeat(zhong, 30), repeat(zhong, 25) + "..."},
        {"a character across byte 50 is not split", "a" + repeat(zhong, 30),
         "a" + repeat(zhong, 24) + "..."},
        {"mixed, 60 bytes", repeat("ab" + zhong, 15), repeat("ab" + zhong, 12) + "ab..."},
        {"four-byte characters", repeat("😀", 14), repeat("😀", 12) + "..."},
        {"empty", "", ""},
    };
    for (const ShortenCase& c : cases)
        EXPECT_EQ(ShortenForQuestion(c.text, codec), c.shown) << c.name;

    AddEntries(1);
    document.record.entry(1).expression = repeat("y=" + zhong + "x+", 10);
    Refresh();
    Delete(record, 1, TypeField, MessageResult::No);
    // Each "y=中x+" piece is 6 bytes, so 60 bytes are cut to 8 pieces (48 bytes) plus "y=", which
    // makes 50.
    EXPECT_EQ(dialogs.messages.back().text,
              "确认是否删除函数\r\n1-函数：" + repeat("y=" + zhong + "x+", 8) + "y=...");
}

TEST_F(RecordGridsTest, ShowEntryAndDiagnosesConcernOnlyRealEntries) {
    AddEntries(2);
    // "foo(x)" is marked as a warning, not as an error.
    document.record.entry(2).expression = "foo(x)";
    Refresh();
    EXPECT_EQ(record.diagnosis(1).level, DiagnosisLevel::None);
    EXPECT_EQ(record.diagnosis(2).level, DiagnosisLevel::Warning);
    EXPECT_EQ(record.diagnosis(3).level, DiagnosisLevel::None);
    // showEntry with 0 or 9, outside entries 1 and 2, must return without failing.
    record.showEntry(0);
    record.showEntry(9);
}

// "改为 …" is one ordinary edit of the cell, and the mark follows the text and its variables.
TEST_F(RecordGridsTest, ASuggestionIsAppliedAsAnEditAndTheMarksFollowTheDocument) {
    AddEntries(2);
    Edit(record, 1, ExpressionField, "2x");
    Edit(record, 2, ExpressionField, "x");
    // A domain whose lower end is the larger one gets a suggestion that swaps the ends.
    Edit(record, 2, DomainField, "[3,-3]");
    EXPECT_EQ(record.diagnosis(1).level, DiagnosisLevel::Warning);
    const std::vector<RecordGridRules::Suggestion> suggestions = record.suggestions(1);
    ASSERT_EQ(suggestions.size(), 1u);
    EXPECT_EQ(suggestions[0].text, "2*x");
    record.applySuggestion(1, suggestions[0]);
    EXPECT_EQ(document.record.entry(1).expression, "2*x");
    EXPECT_EQ(record.diagnosis(1).level, DiagnosisLevel::None);

    const std::vector<RecordGridRules::Suggestion> domain = record.suggestions(2);
    ASSERT_EQ(domain.size(), 1u);
    EXPECT_EQ(domain[0].field, DomainField);
    record.applySuggestion(2, domain[0]);
    EXPECT_EQ(document.record.entry(2).domain, "[-3,3]");
    EXPECT_EQ(record.diagnosis(2).level, DiagnosisLevel::None);
    Edit(record, 2, ExpressionField, "m*x");
    EXPECT_EQ(record.diagnosis(2).level, DiagnosisLevel::Warning);
    // Adding the variable m clears the warning without any edit, so diagnoses follow the current
    // variables.
    document.variables.append({"m", 1});
    EXPECT_EQ(record.diagnosis(2).level, DiagnosisLevel::None);
}

// With the program's file access the grid looks for the pictures of IMAGE entries; a finding
// stays until the entry or the picture library changes.
TEST_F(RecordGridsTest, PicturesThatCannotBeReadAreMarkedOnceTheGridHasTheFiles) {
    // Only ok.png is a real 4×3 picture. The other files are an empty file, a file with no picture
    // format, and a folder named like a picture.
    TemporaryFolder folder;
    QImage(4, 3, QImage::Format_RGB32).save(QString::fromStdString(folder.file("ok.png")));
    std::ofstream(folder.file("empty.bmp")).flush();
    std::ofstream(folder.file("text.bmp")) << "no picture here";
    std::filesystem::create_directory(folder.file("folder.bmp"));
    struct Case {
        const char* name;
        std::string file;
        bool missing;
    };
    const Case cases[] = {
        {"a picture", folder.file("ok.png"), false},
        {"no such file", folder.file("none.png"), true},
        {"an empty file", folder.file("empty.bmp"), true},
        {"no picture format", folder.file("text.bmp"), true},
        {"a folder is refused", folder.file("folder.bmp"), true},
    };
    for (const Case& c : cases)
        document.record.append(
            {"IMAGE(" + c.file + ",S,0,0,0,0,)", EntryType::Figure, FormulaForm::None, "", 0.0f});
    const auto missing = [this](int line) {
        const EntryDiagnosis diagnosis = record.diagnosis(line);
        return std::any_of(diagnosis.findings.begin(), diagnosis.findings.end(),
                           [](const Finding& f) { return f.kind == "missing-picture"; });
    };
    for (int line = 1; line <= 5; ++line)
        EXPECT_FALSE(missing(line)) << "without file access pictures are not looked for";

    PosixFileStore files;
    // From here the grid looks for each IMAGE entry's file through the given PosixFileStore.
    record.setPictureFiles(files);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(missing(int(i) + 1), cases[i].missing);
    }

    // A library picture: found through the library, and looked for again when it changes.
    Edit(record, 1, ExpressionField, "IMAGE(<1>,S,0,0,0,0,)");
    EXPECT_TRUE(missing(1));
    state.pictureLibrary = {{"图", folder.file("ok.png")}};
    EXPECT_FALSE(missing(1));
    state.pictureLibrary = {{"图", folder.file("none.png")}};
    EXPECT_TRUE(missing(1));
}

} // namespace
} // namespace mivaro::testing
