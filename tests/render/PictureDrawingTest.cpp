/*
 * Tests how IMAGE entries find, read and place their picture. PictureFixture draws through
 * RecordingCanvas with an in-memory file store and a three-entry picture library, so each case
 * shows the file bytes and the position, size and transparent colour passed to the canvas. The
 * read-once test also counts reads per path. A POSIX store on a sparse file checks the size limit.
 * PictureFilesTest writes real BMP, PNG, JPEG and GIF files into a temporary folder and draws them
 * through RasterCanvas to check the pixels.
 */
#include "render/PictureDrawing.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "platform/FileStore.h"
#include "platform/PosixFileStore.h"
#include "platform/RasterCanvas.h"
#include "raster/RecordingCanvas.h"
#include "render/Renderer.h"
#include "support/MemoryFiles.h"
#include "support/TemporaryFolder.h"

#include <QBuffer>
#include <QImage>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <unistd.h>

namespace mivaro {
namespace {

using test::RecordingCanvas;
using Picture = RecordingCanvas::Picture;

using test::MemoryFiles;

struct PictureFixture : ::testing::Test {
    Document document = DefaultDocument();
    ApplicationState state;
    MemoryFiles files;

    PictureFixture() {
        document.settings.drawAxis = {false, false};
        // empty.png has no bytes, and the file-empty case expects it to draw nothing.
        files.files = {
            {"pic.png", "PIC"}, {"sun.gif", "SUN"}, {"moon.bmp", "MOON"}, {"empty.png", ""}};
        // Library entries are found by name or by 1-based position, so <2> is sun.gif, and
        // lost.png is named but absent from the files.
        state.pictureLibrary = {{"moon", "moon.bmp"}, {"sun", "sun.gif"}, {"lost", "lost.png"}};
    }

    std::vector<Picture> Draw(const std::string& text, const FileStore* store) {
        DrawEntry entry;
        entry.expression = text;
        entry.type = EntryType::Figure;
        document.record = {};
        document.record.append(entry);
        RecordingCanvas canvas(576, 344);
        // The store goes in through RendererHooks, and with nullptr no picture is drawn.
        Renderer renderer(canvas, document, state, RendererHooks{store, {}});
        renderer.DrawAll();
        return canvas.pictures;
    }
};

// Fields run: file or <library entry>, flag, x, y, width, height, colour. A size of 0 leaves that
// side at the picture's own size. Math sizes are in units, so width 2 and height 1 become 40 and
// 20 pixels. A colour shorter than #RRGGBB means no transparent colour, and a full one lands with
// red in the low byte.
TEST_F(PictureFixture, PlaceSizeFileAndTransparentColour) {
    // An empty optional means the canvas uses the picture's own value.
    const std::optional<int> own;
    const struct {
        const char* reason;
        const char* text;
        std::vector<Picture> drawn;
    } cases[] = {
        {"path, width only, white transparent",
         "IMAGE(pic.png,S,10,10,50,0,#FFFFFF)",
         {{"PIC", 10, 10, 50, own, 0xFFFFFF}}},
        {"height only, blue from characters 6-7",
         "IMAGE(pic.png,S,5,6,0,30,#0000FF)",
         {{"PIC", 5, 6, own, 30, 0xFF0000}}},
        {"library position", "IMAGE(<2>,S,0,0,0,0,)", {{"SUN", 0, 0, own, own, own}}},
        {"library name", "IMAGE(<moon>,S,0,0,0,0,)", {{"MOON", 0, 0, own, own, own}}},
        {"name not in the library", "IMAGE(<star>,S,0,0,0,0,)", {}},
        {"position past the library", "IMAGE(<4>,S,0,0,0,0,)", {}},
        {"library file missing", "IMAGE(<lost>,S,0,0,0,0,)", {}},
        {"file missing", "IMAGE(none.png,S,0,0,0,0,)", {}},
        {"file empty", "IMAGE(empty.png,S,0,0,0,0,)", {}},
        {"math place and units", "IMAGE(pic.png,M,1,1,2,1,)", {{"PIC", 308, 152, 40, 20, own}}},
        {"lower-case m is pixels", "IMAGE(pic.png,m,1,1,0,0,)", {{"PIC", 1, 1, own, own, own}}},
        {"short colour is none", "IMAGE(pic.png,S,0,0,0,0,#FFF)", {{"PIC", 0, 0, own, own, own}}},
        {"sizes truncated, negative kept",
         "IMAGE(pic.png,S,1.5,2.5,-20.7,9.9,)",
         {{"PIC", 1, 2, -20, 9, own}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Draw(c.text, &files), c.drawn) << c.reason;

    EXPECT_TRUE(Draw("IMAGE(pic.png,S,0,0,0,0,)", nullptr).empty()) << "no file access";
}

// However many entries name a file, a Draw reads it once; a file refused as too large is read
// once too, and draws nothing, as a missing one does.
TEST_F(PictureFixture, EachFileIsReadOncePerDrawAndAHugeOneDrawsNothing) {
    // huge.png is marked so the store refuses it as too large even though it has bytes.
    files.huge = {"huge.png"};
    files.files["huge.png"] = "HUGE";
    document.record = {};
    for (const char* text :
         {"IMAGE(pic.png,S,0,0,0,0,)", "IMAGE(huge.png,S,0,0,0,0,)", "IMAGE(<moon>,S,0,0,0,0,)",
          "IMAGE(pic.png,S,5,5,0,0,)", "IMAGE(huge.png,S,1,1,0,0,)", "IMAGE(moon.bmp,S,2,2,0,0,)",
          "IMAGE(none.png,S,0,0,0,0,)", "IMAGE(none.png,S,0,0,0,0,)"}) {
        DrawEntry entry;
        entry.expression = text;
        entry.type = EntryType::Figure;
        document.record.append(entry);
    }
    RecordingCanvas canvas(576, 344);
    Renderer renderer(canvas, document, state, RendererHooks{&files, {}});
    renderer.DrawAll();
    const std::optional<int> own;
    EXPECT_EQ(canvas.pictures, (std::vector<Picture>{{"PIC", 0, 0, own, own, own},
                                                     {"MOON", 0, 0, own, own, own},
                                                     {"PIC", 5, 5, own, own, own},
                                                     {"MOON", 2, 2, own, own, own}}));
    // One read per path, whether named directly or, like moon.bmp, through <moon>, and whether the
    // read failed, was refused or returned bytes.
    EXPECT_EQ(files.reads, (std::map<std::string, int>{
                               {"huge.png", 1}, {"moon.bmp", 1}, {"none.png", 1}, {"pic.png", 1}}));

    // The same renderer drawing again reads pic.png a second time, so what is read lasts for one
    // Draw only.
    renderer.DrawAll();
    EXPECT_EQ(files.reads["pic.png"], 2) << "the next Draw reads the file again";
}

// A picture file far larger than any real one is refused before it is read: the Draw neither
// waits for it nor runs out of memory.
TEST(PictureDrawing, AHugeFileOnDiskIsRefusedUnread) {
    testing::TemporaryFolder folder;
    const std::string path = folder.file("huge.png");
    std::ofstream(path, std::ios::binary) << "\x89PNG";
    // truncate makes a sparse 3 GiB file without writing its contents.
    ASSERT_EQ(::truncate(path.c_str(), off_t{3} << 30), 0);
    // The store checks the size against MostPictureBytes and answers TooLarge with no bytes
    // instead of reading.
    const FileRead read = PosixFileStore().read(path, MostPictureBytes);
    EXPECT_EQ(read.status, ReadStatus::TooLarge);
    EXPECT_TRUE(read.bytes.empty());
}

// Real picture files through the raster canvas: each format Qt reads, and a transparent colour.
class PictureFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        document.settings.drawAxis = {false, false};
        document.settings.colours[BackgroundColour] = 0x00FF00;
    }

    // Draws one entry on a 40 x 30 raster whose background is green; pixels the picture leaves
    // uncovered are expected green.
    RasterCanvas DrawOnGreen(const std::string& text) {
        DrawEntry entry;
        entry.expression = text;
        entry.type = EntryType::Figure;
        document.record = {};
        document.record.append(entry);
        RasterCanvas canvas(40, 30);
        canvas.setBackgroundColour(document.settings.colours[BackgroundColour]);
        Renderer renderer(canvas, document, state, RendererHooks{&files, {}});
        renderer.Redraw();
        return canvas;
    }

    testing::TemporaryFolder folder;
    Document document = DefaultDocument();
    ApplicationState state;
    PosixFileStore files;
};

// Encodes the image in memory in the given format, giving the bytes a file of that format would
// hold.
std::string PictureBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

TEST_F(PictureFilesTest, ReadsEveryPictureFormat) {
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    // Qt writes no GIF: one blue pixel, written out by hand.
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\xFF\x00\x00\x00"
                          "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                          35);
    const struct {
        const char* format;
        std::string bytes;
        int height;
    } cases[] = {
        {"BMP", PictureBytes(blue, "BMP"), 8},
        {"PNG", PictureBytes(blue, "PNG"), 8},
        {"JPEG", PictureBytes(blue, "JPEG"), 8},
        {"GIF", gif, 1},
    };
    // Width 16 with height 0 stretches each picture to 16 pixels wide at its own height, 8 or 1.
    // The bottom-right pixel inside must be blue, with room for JPEG loss. The pixels just right
    // of it and just below it must be the green background.
    for (const auto& c : cases) {
        const std::string path = folder.file(std::string("blue.") + c.format);
        ASSERT_TRUE(files.writeAtomically(path, c.bytes)) << c.format;
        const RasterCanvas canvas = DrawOnGreen("IMAGE(" + path + ",S,3,4,16,0,)");
        const QRgb inside = canvas.image().pixel(3 + 15, 4 + c.height - 1);
        EXPECT_LT(qRed(inside) + qGreen(inside), 24) << c.format;
        EXPECT_GT(qBlue(inside), 230) << c.format;
        EXPECT_EQ(canvas.image().pixel(3 + 16, 4), qRgb(0, 255, 0)) << c.format << ": 16 wide";
        EXPECT_EQ(canvas.image().pixel(3, 4 + c.height), qRgb(0, 255, 0))
            << c.format << ": own height";
    }
}

TEST_F(PictureFilesTest, TransparentColourIsLeftOut) {
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    picture.setPixel(1, 0, qRgb(255, 0, 0));
    const std::string path = folder.file("two.png");
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    // The library holds only this file, so <two> and <1> name the same picture.
    state.pictureLibrary = {{"two", path}};

    const RasterCanvas canvas = DrawOnGreen("IMAGE(<two>,S,0,0,0,0,#FFFFFF)");
    // The white pixel matches #FFFFFF and is left out, so the green shows through, while the red
    // pixel is drawn.
    EXPECT_EQ(canvas.image().pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(canvas.image().pixel(1, 0), qRgb(255, 0, 0));
    const RasterCanvas opaque = DrawOnGreen("IMAGE(<1>,S,0,0,0,0,)");
    EXPECT_EQ(opaque.image().pixel(0, 0), qRgb(255, 255, 255));
}

} // namespace
} // namespace mivaro
