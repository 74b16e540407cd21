/*
 * Tests the `render` command, run in-process, which draws a document into a BMP, PNG, SVG or PDF
 * file chosen by the output's extension. Documents are built in code, serialized with the GB18030
 * codec into the fixture's temporary folder, and the pictures are read back with QImage and
 * checked at chosen pixels. The tests cover the default canvas, document colours, every kind of
 * drawn entry, pictures taken from a file path or a library, timeouts, joins at poles, hostile
 * settings, scale and format, and usage and file errors. Failing runs are checked to leave neither
 * the output nor a temporary file in the folder.
 */
#include "app/cli/CliCommands.h"
#include "document/Document.h"
#include "files/DocumentFormat.h"
#include "platform/Gb18030Codec.h"
#include "support/CliRun.h"
#include "support/TemporaryFolder.h"

#include <QImage>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace mivaro::cli {
namespace {

using testing::CliRun;

// Puts the command name first, so each test lists only the render arguments.
CliRun Render(const Arguments& args) {
    Arguments words = {"render"};
    words.insert(words.end(), args.begin(), args.end());
    return testing::RunCliInProcess(words);
}

class RenderCommandTest : public ::testing::Test {
protected:
    // Writes in binary mode so serialized document bytes reach the file unchanged.
    std::string WriteBytes(const std::string& name, const std::string& bytes) {
        const std::string path = folder.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    testing::TemporaryFolder folder;
};

TEST_F(RenderCommandTest, DefaultsGiveTheAxesOnTheDefaultCanvas) {
    const std::string out = folder.file("defaults.bmp");
    // With no input document the defaults are drawn.
    const CliRun run = Render({"--out", out});
    ASSERT_EQ(run.exitCode, ExitOk) << run.err;
    EXPECT_TRUE(run.err.empty());

    QImage image(QString::fromStdString(out), "BMP");
    // The default canvas is 576 by 344; the axes cross at (288, 172), so row 172 is the x axis and
    // column 288 the y axis. Masking with 0xFFFFFF ignores the alpha byte.
    ASSERT_EQ(image.size(), QSize(576, 344));
    EXPECT_EQ(image.pixel(300, 172) & 0xFFFFFF, 0x000000u) << "x axis";
    EXPECT_EQ(image.pixel(288, 100) & 0xFFFFFF, 0x000000u) << "y axis";
    EXPECT_EQ(image.pixel(300, 100) & 0xFFFFFF, 0xFFFFFFu) << "background";
    EXPECT_EQ(image.pixel(2, 172) & 0xFFFFFF, 0xFFFFFFu) << "margin";
}

TEST_F(RenderCommandTest, DocumentSettingsAndSizeAreUsedForPng) {
    Document document = DefaultDocument();
    // Stored with red in the low byte: 0x0000FF reads back as qRgb(255, 0, 0) and 0xFF0000 as
    // qRgb(0, 0, 255).
    document.settings.colours[BackgroundColour] = 0x0000FF; // red
    document.settings.colours[AxisColour] = 0xFF0000;       // blue
    document.settings.drawAxis = {true, false};
    const std::string input =
        WriteBytes("red.mvr", SerializeDocument(document, DocumentKind::Document, Gb18030Codec()));
    const std::string out = folder.file("red.PNG");

    // On a 100 by 60 canvas the x axis falls on row 30; (50, 10) stays background because the y
    // axis is switched off.
    const CliRun run = Render({input, "--size", "100x60", "--out", out});
    ASSERT_EQ(run.exitCode, ExitOk) << run.err;
    QImage image(QString::fromStdString(out), "PNG");
    ASSERT_EQ(image.size(), QSize(100, 60));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0)) << "cleared to the document's background";
    EXPECT_EQ(image.pixel(60, 30), qRgb(0, 0, 255)) << "x axis in the axis colour";
    EXPECT_EQ(image.pixel(50, 10), qRgb(255, 0, 0)) << "y axis switched off";
}

// A document without axes whose record holds an entry of every kind that needs no expression.
std::string EveryKindDocument(const std::string& picturePath) {
    Document document = DefaultDocument();
    document.settings.drawAxis = {false, false};
    const auto add = [&](const std::string& text, EntryType type) {
        DrawEntry entry;
        entry.expression = text;
        entry.type = type;
        document.record.append(entry);
    };
    // The expressions use only literal coordinates, so the pixel checks in the test below need no
    // curve evaluation.
    add("LINE(S,0,0,10,0)", EntryType::Figure);
    add("BOX(S,20,20,30,30,T)", EntryType::Figure);
    add("FILL(S,50,50,#FF0000)", EntryType::Figure);
    add("PENCIL(S,0,40,10,40)", EntryType::Figure);
    // `<blue>` names an entry of the picture library, while the next entry gives a file path
    // directly.
    add("IMAGE(<blue>,S,60,5,0,0,)", EntryType::Figure);
    add("IMAGE(" + picturePath + ",S,60,12,0,0,)", EntryType::Figure);
    add("Hi,S,70,30,Arial,14,T,F,F,F,#00FF00", EntryType::Text);
    return SerializeDocument(document, DocumentKind::Document, Gb18030Codec());
}

TEST_F(RenderCommandTest, DrawsEveryEntryWithPicturesFromFilesAndTheLibrary) {
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    const std::string picture = folder.file("blue.png");
    ASSERT_TRUE(blue.save(QString::fromStdString(picture), "PNG"));
    // The library pairs the name `blue` with the picture's path on the next line, separated by
    // CRLF.
    const std::string library = WriteBytes("imgbase.dat", "blue\r\n" + picture);
    const std::string input = WriteBytes("every.mvr", EveryKindDocument(picture));

    const std::string out = folder.file("every.png");
    const CliRun run =
        Render({input, "--size", "100x60", "--picture-library", library, "--out", out});
    ASSERT_EQ(run.exitCode, ExitOk) << run.err;
    QImage image(QString::fromStdString(out), "PNG");
    ASSERT_EQ(image.size(), QSize(100, 60));
    const QRgb black = qRgb(0, 0, 0);
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(9, 0), black) << "line";
    // The line stops before x = 10, and the later FILL from (50, 50) paints that background pixel
    // red.
    EXPECT_EQ(image.pixel(10, 0), red) << "line end excluded, then filled";
    EXPECT_EQ(image.pixel(25, 25), black) << "filled box";
    EXPECT_EQ(image.pixel(99, 59), red) << "fill";
    EXPECT_EQ(image.pixel(5, 40), black) << "pencil";
    EXPECT_EQ(image.pixel(61, 6), qRgb(0, 0, 255)) << "picture from the library";
    EXPECT_EQ(image.pixel(61, 13), qRgb(0, 0, 255)) << "picture by path";
    // The text is counted as green pixels in the 30 by 30 block from (70, 30), so the test does
    // not depend on font metrics.
    int green = 0;
    for (int y = 30; y < 60; ++y)
        for (int x = 70; x < 100; ++x)
            green += image.pixel(x, y) == qRgb(0, 255, 0);
    EXPECT_GT(green, 10) << "text";

    const CliRun noLibrary = Render({input, "--size", "100x60", "--out", out});
    ASSERT_EQ(noLibrary.exitCode, ExitOk) << noLibrary.err;
    image.load(QString::fromStdString(out), "PNG");
    // Without a library the `<blue>` entry draws nothing and the fill's red shows through, while
    // the picture given by path still appears.
    EXPECT_EQ(image.pixel(61, 6), red) << "no library, no picture";
    EXPECT_EQ(image.pixel(61, 13), qRgb(0, 0, 255));

    // A library that cannot be read fails the run, and the message names it.
    const CliRun missing =
        Render({input, "--picture-library", folder.file("none.dat"), "--out", out});
    EXPECT_EQ(missing.exitCode, ExitFailure);
    EXPECT_NE(missing.err.find("none.dat"), std::string::npos) << missing.err;
}

TEST_F(RenderCommandTest, TimeoutStopsTheDrawAndWritesNothing) {
    Document document = DefaultDocument();
    DrawEntry fill;
    fill.expression = "FILL(S,1,1,#FF0000)";
    fill.type = EntryType::Figure;
    // Appends red, then blue, red, blue, since the expression changes after each append; each fill
    // must recolour a full 3000 by 3000 canvas.
    for (int i = 0; i < 4; ++i) {
        document.record.append(fill);
        fill.expression = i % 2 ? "FILL(S,1,1,#FF0000)" : "FILL(S,1,1,#0000FF)";
    }
    const std::string input =
        WriteBytes("slow.mvr", SerializeDocument(document, DocumentKind::Document, Gb18030Codec()));
    const std::string out = folder.file("slow.png");

    const CliRun run = Render({input, "--size", "3000x3000", "--timeout", "0.001", "--out", out});
    EXPECT_EQ(run.exitCode, ExitFailure);
    // The timeout message is one line, and no file is written.
    EXPECT_NE(run.err.find("longer than 0.001 seconds"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    EXPECT_FALSE(std::filesystem::exists(out));

    // The same document on a 30 by 30 canvas with 600 seconds finishes and writes the file.
    const CliRun inTime = Render({input, "--size", "30x30", "--timeout", "600", "--out", out});
    EXPECT_EQ(inTime.exitCode, ExitOk) << inTime.err;
    EXPECT_TRUE(std::filesystem::exists(out));
}

TEST_F(RenderCommandTest, CurvesDrawInTheirColoursAndBreakAtPolesOnlyWhenAsked) {
    Document document = DefaultDocument();
    document.record.append(
        {"tan{#FF0000,1}=tan(x)", EntryType::Function, FormulaForm::Normal, "[-3,3]", 0.0f});
    const std::string input =
        WriteBytes("tan.mvr", SerializeDocument(document, DocumentKind::Document, Gb18030Codec()));
    // x = pi/2 lies between columns 319 and 320; tan is off the canvas on both sides there, so
    // only the segment joining the two branches paints those columns.
    const auto redInPoleColumns = [](const std::string& path) {
        const QImage image(QString::fromStdString(path), "PNG");
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 319; x <= 320; ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
        return count;
    };

    const std::string joined = folder.file("joined.png");
    ASSERT_EQ(Render({input, "--out", joined}).exitCode, ExitOk);
    // Joined, the segment between the branches crosses the canvas in columns 319 and 320, giving
    // more than 300 red pixels there; broken, fewer than 20.
    EXPECT_GT(redInPoleColumns(joined), 300);

    const std::string broken = folder.file("broken.png");
    const CliRun run = Render({input, "--break-at-poles", "--out", broken});
    ASSERT_EQ(run.exitCode, ExitOk) << run.err;
    EXPECT_LT(redInPoleColumns(broken), 20);
    // Giving the flag twice is a usage error.
    EXPECT_EQ(Render({input, "--break-at-poles", "--break-at-poles", "--out", broken}).exitCode,
              ExitUsage);
}

TEST_F(RenderCommandTest, AFailedPngWriteLeavesNoPartialFile) {
    // A folder already stands at the output path, so writing the picture fails.
    const std::string taken = folder.file("taken.png");
    std::filesystem::create_directory(taken);
    const CliRun run = Render({"--out", taken});
    EXPECT_EQ(run.exitCode, ExitFailure);
    EXPECT_NE(run.err.find("taken.png: cannot write the file"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_directory(taken));
    // The folder must hold only `taken.png`; a temporary file left by the failed write would make
    // the count 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary left behind";
}

// A document may hold any number in its settings. Those that can be drawn in bounded time are
// drawn without a timeout; the others must stop at theirs.
TEST_F(RenderCommandTest, HostileSettingsFinishOrStopAtTheTimeout) {
    // A case that finishes runs without a timeout and must write the file; the others get 0.5
    // seconds and must fail without writing.
    const struct {
        const char* reason;
        void (*change)(DocumentSettings&);
        bool finishes;
    } cases[] = {
        {"NaN axis angle", [](auto& s) { s.axisAngle[0] = NAN; }, true},
        {"infinite axis angle", [](auto& s) { s.axisAngle[1] = -INFINITY; }, true},
        {"NaN origin", [](auto& s) { s.origin[1] = NAN; }, true},
        {"infinite origin", [](auto& s) { s.origin[0] = INFINITY; }, true},
        {"NaN tick span",
         [](auto& s) {
             s.tickSpan = {NAN, NAN};
         },
         true},
        {"margins at the int limits",
         [](auto& s) {
             s.margins = {INT_MIN, INT_MAX, INT_MIN, INT_MIN};
         },
         true},
        {"right margin far off the canvas", [](auto& s) { s.margins[RightMargin] = -1459617789; },
         true},
        {"unit size 1e9",
         [](auto& s) {
             s.unitSize = {1000000000, 1000000000};
         },
         true},
        {"negative unit sizes",
         [](auto& s) {
             s.unitSize = {-20, -1};
         },
         true},
        {"negative unit sizes over a huge area",
         [](auto& s) {
             s.unitSize = {-1, -7};
             s.margins = {INT_MIN, INT_MIN, INT_MIN, INT_MIN};
         },
         true},
        {"tick span 1e-6",
         [](auto& s) {
             s.tickSpan = {1e-6, 1e-6};
         },
         false},
        {"tick span 1e-5 on a huge area",
         [](auto& s) {
             s.tickSpan = {1e-5, 1};
             s.margins[LeftMargin] = INT_MIN;
         },
         false},
    };
    for (const auto& c : cases) {
        Document document = DefaultDocument();
        c.change(document.settings);
        const std::string input = WriteBytes(
            "hostile.mvr", SerializeDocument(document, DocumentKind::Document, Gb18030Codec()));
        const std::string out = folder.file("hostile.bmp");
        // Removed first so that the existence check sees only this run's output.
        std::filesystem::remove(out);
        Arguments args = {input, "--out", out};
        if (!c.finishes)
            args.insert(args.end(), {"--timeout", "0.5"});
        const CliRun run = Render(args);
        EXPECT_EQ(run.exitCode, c.finishes ? ExitOk : ExitFailure) << c.reason << ": " << run.err;
        EXPECT_EQ(std::filesystem::exists(out), c.finishes) << c.reason;
    }
}

// Each case must be rejected with the render usage text and never create `out`; scales 0, 9 and
// 1.5 fail, while 2 and 3 pass in the next test.
TEST_F(RenderCommandTest, UsageErrors) {
    const std::string out = folder.file("u.bmp");
    const struct {
        const char* reason;
        Arguments args;
    } cases[] = {
        {"no output", {}},
        {"output without a value", {"--out"}},
        {"unknown picture type", {"--out", folder.file("u.jpg")}},
        {"no extension", {"--out", folder.file("u")}},
        {"zero width", {"--size", "0x10", "--out", out}},
        {"no height", {"--size", "100", "--out", out}},
        {"not numbers", {"--size", "axb", "--out", out}},
        {"negative", {"--size", "-3x4", "--out", out}},
        {"trailing junk", {"--size", "10x10px", "--out", out}},
        {"too large", {"--size", "100000x10", "--out", out}},
        {"two documents", {"a.mvr", "b.mvr", "--out", out}},
        {"unknown option", {"--dpi", "96", "--out", out}},
        {"output twice", {"--out", out, "--out", out}},
        {"timeout zero", {"--timeout", "0", "--out", out}},
        {"timeout negative", {"--timeout", "-1", "--out", out}},
        {"timeout not a number", {"--timeout", "soon", "--out", out}},
        {"timeout with a unit", {"--timeout", "5s", "--out", out}},
        {"timeout without a value", {"--out", out, "--timeout"}},
        {"library twice", {"--picture-library", "a", "--picture-library", "b", "--out", out}},
        {"scale zero", {"--scale", "0", "--out", out}},
        {"scale nine", {"--scale", "9", "--out", out}},
        {"scale not whole", {"--scale", "1.5", "--out", out}},
        {"scale without a value", {"--out", out, "--scale"}},
        {"scale twice", {"--scale", "1", "--scale", "2", "--out", out}},
        {"smooth twice", {"--smooth", "--smooth", "--out", out}},
    };
    for (const auto& c : cases) {
        const CliRun run = Render(c.args);
        EXPECT_EQ(run.exitCode, ExitUsage) << c.reason;
        EXPECT_NE(run.err.find("usage: mivaro-cli render"), std::string::npos) << c.reason;
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(RenderCommandTest, ScaleAndFormatFollowTheOptionsAndTheExtension) {
    const struct {
        const char* name;
        Arguments options;
        const char* start; // the first bytes of the file
        QSize size;        // of the picture, for PNG and BMP
    } cases[] = {
        {"exact.png", {}, "\x89PNG", {100, 80}},
        {"smooth.png", {"--smooth"}, "\x89PNG", {100, 80}},
        {"big.bmp", {"--scale", "3"}, "BM", {300, 240}},
        {"page.svg", {"--scale", "2"}, "<?xml", {}},
        {"page.PDF", {}, "%PDF-", {}},
    };
    // The format follows the extension, matched in any case as `page.PDF` shows; scale 3 turns 100
    // by 80 into a 300 by 240 BMP.
    for (const auto& c : cases) {
        const std::string out = folder.file(c.name);
        Arguments args = {"--size", "100x80", "--out", out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun run = Render(args);
        ASSERT_EQ(run.exitCode, ExitOk) << c.name << ": " << run.err;
        std::ifstream file(out, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        // rfind with position 0 is 0 only when the file starts with the expected bytes.
        EXPECT_EQ(bytes.rfind(c.start, 0), 0u) << c.name;
        // Only PNG and BMP cases give a size; the SVG and PDF sizes are left invalid, so they are
        // not read back as images.
        if (c.size.isValid()) {
            EXPECT_EQ(QImage(QString::fromStdString(out)).size(), c.size) << c.name;
        }
    }
    std::ifstream svg(folder.file("page.svg"));
    const std::string text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
    // At scale 2 the SVG of a 100 by 80 canvas reports 200 by 160 pixels.
    EXPECT_NE(text.find("width=\"200px\" height=\"160px\""), std::string::npos);
}

TEST_F(RenderCommandTest, FileErrorsNameTheFileOnOneLine) {
    const std::string out = folder.file("e.bmp");
    // Starts like a document but ends after the first byte past the magic, while `text.mvr` has no
    // magic at all.
    const std::string malformed = WriteBytes("bad.mvr", "MVRD\x01");
    const std::string notDocument = WriteBytes("text.mvr", "hello");
    const struct {
        const char* reason;
        Arguments args;
        std::string named;
    } cases[] = {
        {"missing document", {folder.file("missing.mvr"), "--out", out}, "missing.mvr"},
        {"malformed document", {malformed, "--out", out}, malformed},
        {"no magic", {notDocument, "--out", out}, notDocument},
        {"output folder missing", {"--out", folder.file("no/such/dir/x.png")}, "x.png"},
    };
    // Each file error fails with one line that names the file at fault.
    for (const auto& c : cases) {
        const CliRun run = Render(c.args);
        EXPECT_EQ(run.exitCode, ExitFailure) << c.reason;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.reason << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.reason;
    }
    EXPECT_FALSE(std::filesystem::exists(out)) << "nothing written after a failed read";
    // Only bad.mvr and text.mvr may remain, so the count of 2 shows that neither `out` nor any
    // temporary was left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              2)
        << "no temporary left behind";
}

} // namespace
} // namespace mivaro::cli
