/*
 * Tests the `build` and `dump` commands, run in-process, which turn a JSON description into a
 * document file and a document file back into JSON. The fixture writes inputs into its own
 * temporary folder and reads built files back through PosixFileStore and ParseDocumentBytes with
 * the GB18030 codec, so each test checks the bytes the command wrote as well as its exit code. The
 * round trips compare the parsed file with a document built in code, then rebuild from the dump
 * and compare the two files byte for byte. The error tests check the exit code, that the
 * single-line message names the offending JSON path, and that no output file is left.
 */
#include "app/cli/CliCommands.h"
#include "document/Document.h"
#include "files/DocumentFormat.h"
#include "platform/Gb18030Codec.h"
#include "platform/PosixFileStore.h"
#include "support/CliRun.h"
#include "support/TemporaryFolder.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <sys/stat.h>

namespace mivaro::cli {
namespace {

using testing::CliRun;

// Runs the whole CLI with `args` as its words; the result carries the exit code and the text
// written to out and err.
CliRun Cli(const Arguments& args) {
    return testing::RunCliInProcess(args);
}

class DumpBuildTest : public ::testing::Test {
protected:
    // Writes in binary mode so the text reaches the file unchanged, and returns the path so it can
    // go straight into an argument list.
    std::string WriteText(const std::string& name, const std::string& text) {
        const std::string path = folder.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Gives '\0' when the file cannot be read or does not parse with status Ok, so a failed read
    // never matches a real kind letter.
    char KindOf(const std::string& path) {
        const auto parsed = ReadBack(path);
        return parsed && parsed->status == ParseStatus::Ok ? KindLetter(parsed->kind) : '\0';
    }
    // Returns nullopt only when the file cannot be read; a file that is read but malformed still
    // yields a ParsedDocument whose status says so.
    std::optional<ParsedDocument> ReadBack(const std::string& path) {
        const auto bytes = PosixFileStore().readAll(path);
        if (!bytes)
            return std::nullopt;
        return ParseDocumentBytes(*bytes, Gb18030Codec());
    }

    // Each test gets its own folder, and file(name) gives a path inside it, so tests never see
    // each other's files.
    testing::TemporaryFolder folder;
};

// Every element of `a` differs from the one of `b` at its place.
template <typename T, std::size_t N>
bool EveryElementDiffers(const std::array<T, N>& a, const std::array<T, N>& b) {
    // Stops at the first equal pair: for a = {1, 2} and b = {3, 2} it returns false at i = 1.
    for (std::size_t i = 0; i < N; ++i)
        if (a[i] == b[i])
            return false;
    return true;
}

// The fixture's own check: a field left at the default could not show that it was read.
void ExpectEveryFieldDiffers(const Document& document, const Document& start) {
    // Settings are compared element by element and the two label fonts field by field, so one
    // field that matches the defaults fails the check even if the others differ.
    const DocumentSettings& a = document.settings;
    const DocumentSettings& b = start.settings;
    EXPECT_TRUE(EveryElementDiffers(a.axisAngle, b.axisAngle));
    EXPECT_TRUE(EveryElementDiffers(a.origin, b.origin));
    EXPECT_TRUE(EveryElementDiffers(a.unitSize, b.unitSize));
    EXPECT_TRUE(EveryElementDiffers(a.colours, b.colours));
    EXPECT_TRUE(EveryElementDiffers(a.margins, b.margins));
    EXPECT_TRUE(EveryElementDiffers(a.sizes, b.sizes));
    EXPECT_NE(a.parameterName, b.parameterName);
    EXPECT_TRUE(EveryElementDiffers(a.drawAxis, b.drawAxis));
    EXPECT_TRUE(EveryElementDiffers(a.tickSpan, b.tickSpan));
    EXPECT_TRUE(EveryElementDiffers(a.labelSpan, b.labelSpan));
    EXPECT_TRUE(EveryElementDiffers(a.drawArrow, b.drawArrow));
    EXPECT_NE(a.eraseOnRedraw, b.eraseOnRedraw);
    EXPECT_TRUE(EveryElementDiffers(a.axisLabel, b.axisLabel));
    for (std::size_t i = 0; i < 2; ++i) {
        const FontSpec& font = a.labelFont[i];
        const FontSpec& other = b.labelFont[i];
        EXPECT_NE(font.faceName, other.faceName) << i;
        EXPECT_NE(font.size, other.size) << i;
        EXPECT_NE(font.bold, other.bold) << i;
        EXPECT_NE(font.italic, other.italic) << i;
        EXPECT_NE(font.underline, other.underline) << i;
        EXPECT_NE(font.strikeout, other.strikeout) << i;
    }
    const DrawEntry blank;
    // The record must hold exactly one entry, which is read as entry(1) and compared with a
    // default-constructed DrawEntry.
    ASSERT_EQ(document.record.size(), 1u);
    const DrawEntry& entry = document.record.entry(1);
    EXPECT_NE(entry.type, blank.type);
    EXPECT_NE(entry.form, blank.form);
    EXPECT_NE(entry.expression, blank.expression);
    EXPECT_NE(entry.domain, blank.domain);
    EXPECT_NE(entry.span, blank.span);
    EXPECT_NE(document.variables, start.variables);
    EXPECT_NE(document.tavel, start.tavel);
}

// Every field is set away from its default, so a JSON key that `build` skipped would leave a
// default that the comparison with `expected` catches.
TEST_F(DumpBuildTest, BuildThenDumpRoundTripsEveryFieldExactly) {
    // 0.30000000000000004 checks that doubles survive exactly, the Chinese texts need the GB18030
    // codec, and the tavel column lists 20 coefficients ending in 20.25.
    const std::string json = R"json({
      "kind": "template",
      "settings": {
        "axisAngle": [30, 0.1], "origin": [-12.5, 3], "unitSize": [40, 25],
        "colours": [255, 16777214, 65280, 1, 2], "margins": [1, 2, 3, 4], "sizes": [2, 3, 4, 9],
        "parameterName": "θ", "drawAxis": [false, false], "tickSpan": [0.5, 0.30000000000000004],
        "labelSpan": [2, 0], "drawArrow": [false, false], "eraseOnRedraw": true,
        "axisLabel": ["横轴", ""],
        "labelFont": [{"faceName": "宋体", "size": 14, "bold": false, "italic": false,
                       "underline": true, "strikeout": true},
                      {"faceName": "Arial", "size": 8, "bold": false, "italic": false,
                       "underline": true, "strikeout": true}]
      },
      "entries": [{"type": 3, "form": 1, "expression": "cos(t);sin(t)", "domain": "(0,100)",
                   "span": 0.1}],
      "variables": [{"name": "k", "value": 2.5}],
      "tavel": [{"entryNumber": 1, "coefficients": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,
                                                   18,19,20.25]}]
    })json";
    const std::string mvt = folder.file("a.mvt");
    const CliRun build = Cli({"build", WriteText("a.json", json), "--out", mvt});
    ASSERT_EQ(build.exitCode, ExitOk) << build.err;

    // The same document built here; every field differs from what `build` starts from, so a
    // key it ignored would show.
    Document expected = DefaultDocument();
    DocumentSettings& s = expected.settings;
    s.axisAngle = {30, 0.1};
    s.origin = {-12.5, 3};
    s.unitSize = {40, 25};
    s.colours = {255, 16777214, 65280, 1, 2};
    s.margins = {1, 2, 3, 4};
    s.sizes = {2, 3, 4, 9};
    s.parameterName = "θ";
    s.drawAxis = {false, false};
    s.tickSpan = {0.5, 0.30000000000000004};
    s.labelSpan = {2, 0};
    s.drawArrow = {false, false};
    s.eraseOnRedraw = true;
    s.axisLabel = {"横轴", ""};
    s.labelFont[0] = FontSpec{0, false, false, true, true, 14, "宋体"};
    s.labelFont[1] = FontSpec{0, false, false, true, true, 8, "Arial"};
    // Braced in the order expression, type, form, domain, span; the span is a float, so the JSON
    // 0.1 is matched by 0.1f.
    expected.record.append(
        {"cos(t);sin(t)", EntryType::Parametric, FormulaForm::Normal, "(0,100)", 0.1f});
    expected.variables.append({"k", 2.5});
    // Starts with all coefficients at zero, then fills slots with 1, 2, … and sets the last to
    // 20.25, matching the JSON list.
    TavelColumn column{1, {}};
    for (std::size_t slot = 0; slot < column.coefficients.size(); ++slot)
        column.coefficients[slot] = double(slot + 1);
    column.coefficients.back() = 20.25;
    expected.tavel.append(column);
    // Checks the test's own data: if `expected` kept any default, the round trip could not show
    // that the key was read.
    ExpectEveryFieldDiffers(expected, DefaultDocument());

    const auto parsed = ReadBack(mvt);
    ASSERT_TRUE(parsed && parsed->status == ParseStatus::Ok);
    EXPECT_EQ(parsed->kind, DocumentKind::Template);
    EXPECT_EQ(parsed->document, expected);

    // Dump, rebuild from the dump, and compare the files byte for byte.
    const CliRun dump = Cli({"dump", mvt});
    ASSERT_EQ(dump.exitCode, ExitOk) << dump.err;
    EXPECT_NE(dump.out.find("\"kind\": \"template\""), std::string::npos);
    const std::string again = folder.file("again.mvt");
    // A byte-equal rebuild shows that the dump kept everything `build` needs, including the
    // template kind.
    ASSERT_EQ(Cli({"build", WriteText("dump.json", dump.out), "--out", again}).exitCode, ExitOk);
    EXPECT_EQ(PosixFileStore().readAll(again), PosixFileStore().readAll(mvt));
}

// NaN and infinities cannot be written as JSON numbers, so the document is serialized directly and
// the dump must write them as strings and never as null.
TEST_F(DumpBuildTest, NumbersThatAreNotFiniteRoundTripAsStrings) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    Document document = DefaultDocument();
    document.settings.axisAngle = {nan, 30};
    document.settings.origin = {HUGE_VAL, -HUGE_VAL};
    document.settings.tickSpan = {1, nan};
    // -HUGE_VALF is negative infinity for the float span field.
    document.record.append({"x", EntryType::Function, FormulaForm::Normal, "", -HUGE_VALF});
    document.variables.append({"k", nan});
    TavelColumn column{1, {}};
    column.coefficients[19] = HUGE_VAL;
    document.tavel.append(column);
    const std::string bytes = SerializeDocument(document, DocumentKind::Document, Gb18030Codec());
    const std::string mvr = WriteText("odd.mvr", bytes);

    const CliRun dump = Cli({"dump", mvr});
    ASSERT_EQ(dump.exitCode, ExitOk) << dump.err;
    EXPECT_EQ(dump.out.find("null"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("\"-Infinity\""), std::string::npos);
    const std::string again = folder.file("again.mvr");
    const CliRun build = Cli({"build", WriteText("odd.json", dump.out), "--out", again});
    ASSERT_EQ(build.exitCode, ExitOk) << build.err;
    // The rebuilt file must equal the directly serialized bytes, so the strings the dump wrote
    // read back as the same non-finite values.
    EXPECT_EQ(PosixFileStore().readAll(again), bytes);

    // A lowercase "nan" is rejected, and the error names the exact element, settings.origin[0].
    const CliRun lower =
        Cli({"build", WriteText("nan.json", R"({"settings": {"origin": ["nan", 0]}})"), "--out",
             folder.file("never.mvr")});
    EXPECT_EQ(lower.exitCode, ExitFailure);
    EXPECT_NE(lower.err.find("settings.origin[0]"), std::string::npos) << lower.err;
}

// Only unitSize and the first font's size are given, and the second font is an empty object; every
// other field and the kind must come out as the defaults.
TEST_F(DumpBuildTest, MissingSettingsTakeTheBuiltInDefaults) {
    const std::string out = folder.file("d.mvr");
    ASSERT_EQ(Cli({"build", WriteText("d.json", R"({"settings": {"unitSize": [10, 10],
                                           "labelFont": [{"size": 20}, {}]}})"),
                   "--out", out})
                  .exitCode,
              ExitOk);
    const auto parsed = ReadBack(out);
    ASSERT_TRUE(parsed && parsed->status == ParseStatus::Ok);
    EXPECT_EQ(parsed->kind, DocumentKind::Document);
    Document expected = DefaultDocument();
    expected.settings.unitSize = {10, 10};
    expected.settings.labelFont[0].size = 20;
    EXPECT_EQ(parsed->document, expected);
}

// Each malformed input must fail with a message on exactly one line that names the bad key or
// element, and must not create the output file.
TEST_F(DumpBuildTest, ErrorsAndExitCodes) {
    const std::string out = folder.file("never.mvr");
    struct Case {
        const char* reason;
        std::string json;
        const char* mentions;
    };
    const Case malformed[] = {
        {"not JSON", "{", "invalid JSON"},
        {"unknown top-level key", R"({"colour": 1})", "colour: unknown key"},
        {"unknown settings key", R"({"settings": {"unitsize": [1, 1]}})", "settings.unitsize"},
        {"wrong array length", R"({"settings": {"margins": [1, 2]}})", "settings.margins"},
        {"fraction for an int", R"({"settings": {"unitSize": [1.5, 1]}})", "settings.unitSize[0]"},
        {"int out of range", R"({"entries": [{"type": 4294967296}]})", "entries[0].type"},
        {"string for a bool", R"({"settings": {"drawAxis": ["yes", true]}})",
         "settings.drawAxis[0]"},
        {"unknown kind", R"({"kind": "picture"})", "kind"},
        {"zero inside a text", R"({"settings": {"parameterName": "a\u0000b"}})",
         "settings.parameterName"},
        {"short coefficient list", R"({"tavel": [{"entryNumber": 1, "coefficients": [1]}]})",
         "tavel[0].coefficients"},
    };
    for (const Case& c : malformed) {
        const CliRun run = Cli({"build", WriteText("bad.json", c.json), "--out", out});
        EXPECT_EQ(run.exitCode, ExitFailure) << c.reason;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << c.reason << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.reason;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.reason;
    }

    // `dump` takes exactly one file, and `build` needs both an input and `--out`; an unknown
    // command is a usage error too.
    EXPECT_EQ(Cli({"dump"}).exitCode, ExitUsage);
    EXPECT_EQ(Cli({"dump", "a", "b"}).exitCode, ExitUsage);
    EXPECT_EQ(Cli({"build", "a.json"}).exitCode, ExitUsage);
    EXPECT_EQ(Cli({"build", "--out", "x"}).exitCode, ExitUsage);
    EXPECT_EQ(Cli({"nonsense"}).exitCode, ExitUsage);

    // A missing input is a failure rather than a usage error, and its message names the file.
    const CliRun missing = Cli({"dump", folder.file("missing.mvr")});
    EXPECT_EQ(missing.exitCode, ExitFailure);
    EXPECT_NE(missing.err.find("missing.mvr"), std::string::npos);
    EXPECT_EQ(Cli({"dump", WriteText("x.mvr", "PNG....")}).exitCode, ExitFailure);
    // Built with an explicit length of 7 so the embedded NUL and the bytes after it stay in the
    // file.
    EXPECT_EQ(Cli({"dump", WriteText("y.mvr", std::string("MVRD\0\1\2", 7))}).exitCode,
              ExitFailure);
    // The output folder does not exist, so the write fails.
    EXPECT_EQ(
        Cli({"build", WriteText("ok.json", "{}"), "--out", folder.file("no/dir.mvr")}).exitCode,
        ExitFailure);
}

// The link's target is relative, so it resolves to real.mvr in the same folder; building through
// the link must write the real file and leave the link a link.
TEST_F(DumpBuildTest, OutputThroughALinkAndInputFromAPipe) {
    const std::string real = folder.file("real.mvr");
    const std::string link = folder.file("link.mvr");
    std::filesystem::create_symlink("real.mvr", link);
    ASSERT_EQ(Cli({"build", WriteText("ok.json", "{}"), "--out", link}).exitCode, ExitOk);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(KindOf(real), 'D');

    const std::string pipe = folder.file("pipe.mvr");
    // A FIFO is not a regular file; dump must reject it with that message.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const CliRun dump = Cli({"dump", pipe});
    EXPECT_EQ(dump.exitCode, ExitFailure);
    EXPECT_NE(dump.err.find("pipe.mvr: cannot read the file: not a regular file"),
              std::string::npos)
        << dump.err;
}

} // namespace
} // namespace mivaro::cli
