/*
 * Tests the picture page and the picture placement of the canvas tools on the ToolsTest fixture.
 * Covered are the page's file, position, size and transparency boxes, and the open-file dialog and
 * library browser that fill them. Also covered are the rubber band a drag shows, and the IMAGE
 * entries and canvas pixels that adding, dragging and double clicking produce. Picture files are
 * written into a temporary folder at construction. The fixture's scripted dialog answers and
 * libraryChoices are used up in order by the page's calls.
 */
#include "ToolsFixture.h"
#include "support/TemporaryFolder.h"

#include <QImage>
#include <fstream>

namespace mivaro::testing {
namespace {

// Canvas pixel values hold red in the low byte, so a red picture reads 0x0000FF and a blue one
// 0xFF0000. The entry text writes colours red first, as #FF0000 for Red.
constexpr int White = 0xFFFFFF;
constexpr int Red = 0x0000FF;
constexpr int Magenta = 0xFF00FF;

// Picture files of a temporary folder: "wide.png" (200 x 100) and "tile.png" (4 x 2, its left
// half red, its right half magenta).
class PictureToolTest : public ToolsTest {
protected:
    PictureToolTest() {
        QImage wide(200, 100, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        wide.save(QString::fromStdString(widePath), "PNG");
        QImage tile(4, 2, QImage::Format_RGB32);
        tile.fill(QColor(255, 0, 0));
        for (int y = 0; y < 2; ++y)
            for (int x = 2; x < 4; ++x)
                tile.setPixel(x, y, qRgb(255, 0, 255));
        tile.save(QString::fromStdString(tilePath), "PNG");
        // A text file that cannot be read as a picture, for the cases where measuring or drawing
        // fails.
        std::ofstream(notAPicture) << "text";
    }

    // Queues one answer for the open-file dialog, which the following browseFiles call uses up.
    void Browse(const std::string& path) {
        dialogs.fileAnswers.push_back(path);
        picture.browseFiles();
    }
    // Press, moves, release with the picture tool.
    void Drag(CanvasPoint from, const std::vector<CanvasPoint>& moves, bool shift = false) {
        state.currentTool = ToolKind::AddPicture;
        host.shift = shift;
        tools.pressed(from);
        for (const CanvasPoint point : moves)
            tools.moved(point);
        // With no moves the release lands on the press point, making the drag a plain click.
        tools.released(moves.empty() ? from : moves.back());
    }
    int Count(int colour) const {
        int count = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                count += canvas.pixel(x, y) == colour;
        return count;
    }

    // Declared before the paths, so folder.file can be called when they are initialised in
    // declaration order.
    TemporaryFolder folder;
    const std::string widePath = folder.file("wide.png");
    const std::string tilePath = folder.file("tile.png");
    const std::string notAPicture = folder.file("note.txt");
};

TEST_F(PictureToolTest, BrowsingTakesAFileAtItsOwnSizeAtTheTopLeftCorner) {
    // A position typed before browsing is replaced by 0,0 once a file is taken.
    picture.editPosition("5,5");
    Browse(widePath);
    EXPECT_EQ(dialogs.fileTitles, (std::vector<std::string>{"打开图片"}));
    EXPECT_EQ(dialogs.fileFilters, (std::vector<std::string>{"所有文件（*.*）|*.*"}));
    EXPECT_EQ(picture.file(), widePath);
    EXPECT_EQ(picture.previewFile(), widePath);
    EXPECT_EQ(picture.naturalSize(), (PictureSize{200, 100}));
    EXPECT_EQ(picture.size(), "200*100");
    EXPECT_EQ(picture.position(), "0,0");

    picture.editPosition("7,7");
    // A nullopt answer is a cancelled dialog.
    dialogs.fileAnswers.push_back(std::nullopt);
    picture.browseFiles();
    EXPECT_EQ(picture.file(), widePath) << "cancel changes nothing";
    EXPECT_EQ(picture.position(), "7,7");

    // A file that cannot be read as a picture is still taken, and measures as 0*0.
    Browse(notAPicture);
    EXPECT_EQ(picture.file(), notAPicture);
    EXPECT_EQ(picture.naturalSize(), (PictureSize{0, 0})) << "no picture to measure";
    EXPECT_EQ(picture.size(), "0*0");
}

TEST_F(PictureToolTest, ALibraryPictureIsNamedByItsLineAndMeasuredFromItsPath) {
    picture.editPosition("3,4");
    // The three answers go to the three chooseFromLibrary calls in order: a pick, a cancel, then a
    // pick named by a number.
    libraryChoices = {PictureChoice{"sun", widePath}, std::nullopt, PictureChoice{"2", tilePath}};
    picture.chooseFromLibrary();
    // The file box records the library name in angle brackets, while the preview and the size come
    // from the picture's path.
    EXPECT_EQ(picture.file(), "<sun>");
    EXPECT_EQ(picture.previewFile(), widePath);
    EXPECT_EQ(picture.size(), "200*100");
    EXPECT_EQ(picture.position(), "3,4") << "the position stays";

    picture.chooseFromLibrary();
    EXPECT_EQ(picture.file(), "<sun>") << "取消 takes nothing";
    picture.chooseFromLibrary();
    EXPECT_EQ(picture.file(), "<2>") << "a number when the browser lists numbers";
    EXPECT_EQ(picture.size(), "4*2");

    Browse(widePath);
    EXPECT_EQ(dialogs.fileStarts, std::vector<std::string>{tilePath})
        << "the open-file dialog starts on the library picture's path";
}

TEST_F(PictureToolTest, AddBuildsTheImageTextFromThePageAsTyped) {
    struct Case {
        const char* name;
        const char* file;
        const char* position;
        const char* size;
        std::optional<int> transparent;
        const char* text;
    };
    // The texts are copied as typed. "100" gives a width with an empty height, "3*4*5" keeps only
    // 3 and 4, position spaces stay, and Red (0x0000FF) is written as #FF0000.
    const Case cases[] = {
        {"no transparency", "C:\\pic\\a.bmp", "0,0", "100*80", std::nullopt,
         "IMAGE(C:\\pic\\a.bmp,S,0,0,100,80,)"},
        {"magenta transparent", "C:\\pic\\a.bmp", "0,0", "100*80", Magenta,
         "IMAGE(C:\\pic\\a.bmp,S,0,0,100,80,#FF00FF)"},
        {"width only", "<sun>", "1,2", "100", std::nullopt, "IMAGE(<sun>,S,1,2,100,,)"},
        {"no size", "", "", "", std::nullopt, "IMAGE(,S,,,,)"},
        {"pieces after the height are dropped", "a.png", " 1, 2", "3*4*5", Red,
         "IMAGE(a.png,S, 1, 2,3,4,#FF0000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picture.editFile(c.file);
        picture.editPosition(c.position);
        picture.editSize(c.size);
        // With transparency off the colour field stays empty, whatever colour is set.
        picture.setTransparent(c.transparent.has_value());
        picture.setTransparentColour(c.transparent.value_or(0));
        picture.add();
        EXPECT_EQ(appender.entries.back(),
                  (DrawEntry{c.text, EntryType::Figure, FormulaForm::None, "", 0.0f}));
    }
    EXPECT_TRUE(state.documentModified);
    EXPECT_EQ(Count(White), Width * Height) << "加入 draws nothing";
}

TEST_F(PictureToolTest, TheRubberBandFollowsThePointerFromThePressPoint) {
    Browse(widePath);
    struct Case {
        const char* name;
        CanvasPoint from;
        CanvasPoint to;
        bool shift;
        PixelRect box; // left, top, width, height
    };
    // Worked example: "left and down" from 100,100 to 40,160 gives left 40, top 100 and a 60 x 60
    // box. With shift the 2:1 ratio of wide.png is kept from the vertical drag: height 50 gives
    // width 100. That width extends right when the pointer is right of or level with the press,
    // and left when it is left of the press.
    const Case cases[] = {
        {"right and down", {10, 20}, {40, 25}, false, {10, 20, 30, 5}},
        {"left and down", {100, 100}, {40, 160}, false, {40, 100, 60, 60}},
        {"left and up", {100, 100}, {40, 60}, false, {40, 60, 60, 40}},
        {"shift, right and down", {100, 100}, {101, 150}, true, {100, 100, 100, 50}},
        {"shift, left and up", {100, 100}, {99, 50}, true, {0, 50, 100, 50}},
        {"shift, straight up", {100, 100}, {100, 50}, true, {100, 50, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.currentTool = ToolKind::AddPicture;
        host.shift = c.shift;
        tools.pressed(c.from);
        EXPECT_FALSE(tools.picturePlacement().box().visible) << "hidden until the first move";
        tools.moved(c.to);
        const PicturePlacement::Box& box = tools.picturePlacement().box();
        EXPECT_TRUE(box.visible);
        EXPECT_EQ((PixelRect{box.left, box.top, box.width, box.height}), c.box);
        tools.released(c.to);
        EXPECT_FALSE(tools.picturePlacement().box().visible);
        // The third and fourth fields of each case's box are the width and height, so the size
        // text is width*height.
        EXPECT_EQ(picture.position(), std::to_string(c.box.left) + "," + std::to_string(c.box.top));
        EXPECT_EQ(picture.size(), std::to_string(c.box.right) + "*" + std::to_string(c.box.bottom));
    }
    // Each release adds one entry, so entry 1 is the "left and down" case.
    EXPECT_EQ(EntryTexts().at(1), "IMAGE(" + widePath + ",S,40,100,60,60,)");
    EXPECT_EQ(appender.entries.size(), std::size(cases));
}

TEST_F(PictureToolTest, ADragDrawsThePictureIntoTheBoxAtOnce) {
    Browse(tilePath);
    picture.setTransparent(true);
    picture.setTransparentColour(Magenta);
    // The box runs from the press to the last move, 18,10, giving 8 x 6. The 4 x 2 tile stretched
    // to it gives each half a 4 x 6 area.
    Drag({10, 4}, {{20, 8}, {18, 10}});
    ASSERT_EQ(EntryTexts(),
              (std::vector<std::string>{"IMAGE(" + tilePath + ",S,10,4,8,6,#FF00FF)"}));
    EXPECT_EQ(Count(Red), 4 * 6) << "the left half, stretched";
    EXPECT_EQ(Count(Magenta), 0) << "the transparent colour is left out";
    EXPECT_EQ(canvas.pixel(10, 4), Red);
    EXPECT_EQ(canvas.pixel(13, 9), Red);
    // 14,4 is the first column of the magenta half, which transparency leaves white.
    EXPECT_EQ(canvas.pixel(14, 4), White);
    // The repaint area is given by the box's corners, 10,4 and 18,10.
    EXPECT_EQ(repaint.areas.back(), (PixelRect{10, 4, 18, 10}));
    EXPECT_TRUE(state.documentModified);
}

TEST_F(PictureToolTest, DragsThatPlaceNothing) {
    Drag({5, 5}, {{20, 20}});
    EXPECT_TRUE(appender.entries.empty()) << "no picture chosen yet";
    Browse(tilePath);
    // A vertical or horizontal drag gives a zero width or height, and nothing is placed.
    Drag({5, 5}, {{5, 20}});
    Drag({5, 5}, {{20, 5}});
    EXPECT_TRUE(appender.entries.empty()) << "no width or no height";
    Drag({5, 5}, {});
    EXPECT_TRUE(appender.entries.empty()) << "a click without a move";
    picture.editFile(folder.file("missing.png"));
    Drag({5, 5}, {{9, 9}});
    EXPECT_TRUE(appender.entries.empty()) << "a file that cannot be read";
    EXPECT_EQ(Count(White), Width * Height);

    // A file that exists but is not a picture is recorded anyway, and draws nothing.
    picture.editFile(notAPicture);
    Drag({5, 5}, {{9, 9}});
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"IMAGE(" + notAPicture + ",S,5,5,4,4,)"}))
        << "a file that is no picture draws nothing but is still recorded";
    EXPECT_EQ(Count(White), Width * Height);
}

TEST_F(PictureToolTest, APlacementOutlivesAChangeOfToolAndALostRelease) {
    Browse(tilePath);
    state.currentTool = ToolKind::AddPicture;
    tools.pressed({5, 5});
    // Changing tools mid-drag does not end the placement; the move still updates the visible box.
    state.currentTool = ToolKind::Pencil;
    tools.moved({9, 7});
    EXPECT_TRUE(tools.picturePlacement().box().visible);
    state.currentTool = ToolKind::AddPicture;
    tools.pressed({1, 1}); // the release went elsewhere: only the corner moves
    tools.moved({3, 4});
    state.currentTool = ToolKind::Pencil;
    // The release ends the placement even with another tool current, recording the box from 1,1 to
    // 3,4.
    tools.released({3, 4});
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"IMAGE(" + tilePath + ",S,1,1,2,3,)"}));
    EXPECT_FALSE(tools.picturePlacement().placing());
}

TEST_F(PictureToolTest, ADoubleClickPlacesThePictureAtTheSizeInTheSizeBox) {
    Browse(tilePath);
    picture.editSize("8*4");
    state.currentTool = ToolKind::AddPicture;
    // As the canvas reports a double click: press, release, press, double click, release.
    tools.pressed({30, 20});
    tools.released({30, 20});
    tools.pressed({30, 20});
    // The earlier press and release made no entry because there was no move. The double click
    // places the picture at the size box's 8*4.
    tools.doubleClicked({30, 20});
    tools.moved({31, 21}); // a jitter before the release places nothing more
    tools.released({31, 21});
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"IMAGE(" + tilePath + ",S,30,20,8,4,)"}));
    EXPECT_EQ(picture.position(), "30,20");
    EXPECT_EQ(picture.size(), "8*4");
    // The 4 x 2 tile stretched to 8 x 4 gives each half 4 x 4 pixels; with transparency off,
    // magenta is drawn too.
    EXPECT_EQ(Count(Red), 4 * 4);
    EXPECT_EQ(Count(Magenta), 4 * 4);
    EXPECT_EQ(canvas.pixel(30, 20), Red);
    EXPECT_EQ(canvas.pixel(37, 23), Magenta);

    picture.editSize("");
    // With an empty size the tile is drawn at its own 4 x 2, so 3,1 is its last magenta column and
    // 4,1 lies outside it.
    tools.doubleClicked({0, 0});
    EXPECT_EQ(EntryTexts().back(), "IMAGE(" + tilePath + ",S,0,0,,,)");
    EXPECT_EQ(canvas.pixel(3, 1), Magenta) << "an empty size is the picture's own";
    EXPECT_EQ(canvas.pixel(4, 1), White);
}

TEST_F(PictureToolTest, ADoubleClickBeforeAnyChoiceRecordsAnEmptyPicture) {
    state.currentTool = ToolKind::AddPicture;
    // With no file chosen, the entry has an empty file and size, and nothing is drawn.
    tools.doubleClicked({7, 8});
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"IMAGE(,S,7,8,,,)"}));
    EXPECT_EQ(Count(White), Width * Height);
    state.currentTool = ToolKind::AddFigure;
    tools.doubleClicked({9, 9});
    EXPECT_EQ(appender.entries.size(), 1u) << "other tools place no picture";
}

TEST_F(PictureToolTest, ALibraryPictureIsRecordedByNameAndDrawnFromTheLibrarysPath) {
    // Both library lines are named sun. The chosen line, which is also the first, points at the
    // blue wide picture, and that is what appears on the canvas.
    state.pictureLibrary = {{"sun", widePath}, {"sun", tilePath}};
    libraryChoices = {PictureChoice{"sun", widePath}};
    picture.chooseFromLibrary();
    Drag({0, 0}, {{6, 6}});
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"IMAGE(<sun>,S,0,0,6,6,)"}));
    EXPECT_EQ(canvas.pixel(3, 3), 0xFF0000) << "the blue picture of the library";
}

} // namespace
} // namespace mivaro::testing
