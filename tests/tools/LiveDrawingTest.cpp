/*
 * Checks that what the canvas tools draw live is exactly what they record. The tools draw onto a
 * RasterCanvas and send their entries to a RecordingAppender. Those entries are then saved into a
 * copy of the document, rendered in-process by mivaro-cli at the canvas's size, and compared pixel
 * by pixel with the live canvas. LiveTools wires the tools together the way the program does. Each
 * test drives it with presses, ticks, moves, releases and page edits, then requires zero differing
 * pixels.
 */
#include "ToolsFixture.h"
#include "document/ApplicationState.h"
#include "document/Document.h"
#include "files/DocumentFormat.h"
#include "library/PictureLibraryFile.h"
#include "platform/Gb18030Codec.h"
#include "platform/RasterCanvas.h"
#include "render/Renderer.h"
#include "support/CliRun.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"

#include <QImage>
#include <fstream>
#include <functional>

namespace mivaro::testing {
namespace {

// Saves `document` with `entries` as its record, renders it with mivaro-cli on a canvas of
// `live`'s size, and counts the pixels where the render and `live` differ.
int PixelsDifferingFromARender(Document document, const std::vector<DrawEntry>& entries,
                               const RasterCanvas& live, const std::vector<std::string>& options) {
    // document is taken by value, so the entries go only into this copy's record, on top of the
    // start document's settings.
    for (const DrawEntry& entry : entries)
        document.record.append(entry);
    TemporaryFolder folder;
    const std::string saved = folder.file("live.mvr");
    // The temporary ofstream is flushed and closed at the end of this statement, before the CLI
    // opens the file.
    std::ofstream(saved, std::ios::binary)
        << SerializeDocument(document, DocumentKind::Document, Gb18030Codec());
    const std::string rendered = folder.file("rendered.png");
    // The render gets the live canvas's size, so the two images can be compared pixel by pixel; a
    // size mismatch still returns -1 below.
    std::vector<std::string> arguments = {
        "render", saved,
        "--size", std::to_string(live.width()) + "x" + std::to_string(live.height()),
        "--out",  rendered};
    // Extra options go after the fixed ones, such as the picture library file that library
    // pictures need.
    arguments.insert(arguments.end(), options.begin(), options.end());
    const CliRun run = RunCliInProcess(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;

    // Both images are converted to RGB32, so pixels compare equal regardless of the format each
    // was loaded or drawn in.
    const QImage expected =
        QImage(QString::fromStdString(rendered)).convertToFormat(QImage::Format_RGB32);
    const QImage shown = live.image().convertToFormat(QImage::Format_RGB32);
    // -1 flags a size mismatch and can never equal the 0 the tests expect.
    if (expected.size() != shown.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += expected.pixel(x, y) != shown.pixel(x, y);
    return differing;
}

// The canvas tools as the program puts them together, over a canvas on which a Draw of
// `startDocument` has drawn the axes.
struct LiveTools {
    // The initialiser list names members out of order, but they are built in declaration order.
    // That puts document, state, dialogs and canvas before renderer, and files before picture,
    // each being handed the ones before it.
    LiveTools(Document startDocument, PictureLibrary library, int width, int height,
              std::function<std::optional<PictureChoice>()> browseLibrary = {})
        : document(std::move(startDocument)), canvas(width, height),
          renderer(canvas, document, state),
          picture(state, dialogs, files, appender, std::move(browseLibrary)) {
        state.pictureLibrary = std::move(library);
        // Draws the start document on the blank canvas before any tool runs, giving the tools the
        // same background a render of the saved document starts from.
        renderer.DrawAll();
    }

    Document document;
    ApplicationState state;
    ScriptedDialogs dialogs;
    RasterCanvas canvas;
    Renderer renderer;
    RecordingRepaint repaint;
    RecordingAppender appender;
    FakeToolHost host;
    // Declared after canvas, renderer, repaint and appender, which it is built from.
    const ToolTargets targets{canvas, renderer.mapper(), repaint, appender};
    ColourPickRules colourPick{document, state};
    PointerFeedback pointerFeedback;
    TextTool text{document, state, dialogs, targets};
    PosixFileStore files;
    PicturePageRules picture;
    // Declared last, so every member it is handed already exists.
    CanvasTools tools{
        document, state, targets, host,
        DesignLink{colourPick, pointerFeedback, text, picture, [] { return true; }, {}}};
};

// The pixels a user sees after drawing with the tools must be the pixels a Draw of the saved
// document gives: the check that the tools record exactly what they drew.
TEST(LiveDrawingTest, StrokesFillsAndTextDrawnLiveMatchARenderOfTheSavedDocument) {
    constexpr int Width = 240;
    constexpr int Height = 160;
    Document start = DefaultDocument();
    // Set on start before LiveTools copies it, so both the live tools and the document rendered at
    // the end use these sizes and this colour.
    start.settings.sizes[PencilSize] = 3;
    start.settings.sizes[EraserSize] = 6;
    start.settings.colours[ForegroundColour] = 0xC04010;
    LiveTools live(start, {}, Width, Height);
    Document& document = live.document;
    ApplicationState& state = live.state;
    ScriptedDialogs& dialogs = live.dialogs;
    RasterCanvas& canvas = live.canvas;
    RecordingAppender& appender = live.appender;
    FakeToolHost& host = live.host;
    TextTool& text = live.text;
    CanvasTools& tools = live.tools;
    // Presses at the first point. For each later point it sets host.pointer and runs one tick of
    // the host's running callback, so the tool reads the pointer there. It releases at the last
    // point.
    const auto stroke = [&](ToolKind tool, std::vector<CanvasPoint> points) {
        state.currentTool = tool;
        tools.pressed(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            host.pointer = points[i];
            tools.tick(*host.running);
        }
        tools.released(points.back());
    };

    // A closed outline that starts and ends at 20,20, so the fill pressed at 50,50 inside it meets
    // a border on every side.
    stroke(ToolKind::Pencil, {{20, 20}, {90, 24}, {95, 90}, {25, 85}, {20, 20}});
    // 300,200 lies outside the 240 x 160 canvas, so the render must clip this stroke exactly as
    // the live drawing did.
    stroke(ToolKind::Pencil, {{100, 10}, {300, 200}}); // leaves the canvas
    state.currentTool = ToolKind::Fill;
    tools.pressed({50, 50});
    tools.released({50, 50});
    // The eraser stroke crosses the filled area and the first outline, checking that erasing over
    // both is recorded as drawn.
    stroke(ToolKind::Eraser, {{10, 60}, {60, 66}, {200, 70}});

    // The single scripted answer serves the chooseFont call below.
    dialogs.fontAnswers = {
        FontWithColour{FontSpec{0, true, false, false, false, 11, "Arial"}, 0x208020}};
    text.chooseFont();
    text.editPageText("Mivaro 文字");
    text.editX("-5");
    text.editY("3");
    text.add();
    // After the page text is added, direct entry lets text typed into a box at a double-clicked
    // point be committed as a further entry.
    text.setDirectEntry(true);
    state.currentTool = ToolKind::InsertText;
    tools.pressed({130, 110});
    tools.doubleClicked({130, 110});
    text.editBoxText("x²+1");
    text.commitBox();
    // Six entries: two pencil strokes, the fill, the eraser stroke, the page text and the box
    // text.
    ASSERT_EQ(appender.entries.size(), 6u);

    EXPECT_EQ(PixelsDifferingFromARender(document, appender.entries, canvas, {}), 0);
}

// Pictures placed by dragging, with a transparent colour, from the picture library and by a
// double click land where a Draw of their entries puts them.
TEST(LiveDrawingTest, PicturesPlacedLiveMatchARenderOfTheSavedDocument) {
    constexpr int Width = 160;
    constexpr int Height = 120;
    TemporaryFolder folder;
    const std::string photo = folder.file("photo.png");
    // Pixels where x + y is a multiple of 3 are magenta and the rest vary; for example, 0,0, 1,2
    // and 2,1 are magenta. This lets the transparent colour show through in a regular pattern.
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x + y) % 3 ? qRgb(30 * x, 200 - 40 * y, 90) : qRgb(255, 0, 255));
    image.save(QString::fromStdString(photo));
    const std::string libraryFile = folder.file("imgbase.dat");
    const PictureLibrary library = {{"照片", photo}};
    // The CLI reads library pictures from this file, written with the same codec as documents.
    std::ofstream(libraryFile, std::ios::binary)
        << *SerializePictureLibrary(library, Gb18030Codec());

    // The browse callback always picks the library's only picture, by name and path.
    LiveTools live(DefaultDocument(), library, Width, Height, [&photo] {
        return PictureChoice{"照片", photo};
    });
    Document& document = live.document;
    ApplicationState& state = live.state;
    ScriptedDialogs& dialogs = live.dialogs;
    RasterCanvas& canvas = live.canvas;
    RecordingAppender& appender = live.appender;
    FakeToolHost& host = live.host;
    PicturePageRules& picture = live.picture;
    CanvasTools& tools = live.tools;
    state.currentTool = ToolKind::AddPicture;
    // One move between press and release, with host.shift set first so the tool reads it during
    // the drag.
    const auto drag = [&](CanvasPoint from, CanvasPoint to, bool shift) {
        host.shift = shift;
        tools.pressed(from);
        tools.moved(to);
        tools.released(to);
    };

    dialogs.fileAnswers = {photo};
    picture.browseFiles();
    // The first picture is placed while transparency is still off, so it is drawn opaque.
    drag({10, 10}, {50, 33}, false);
    picture.setTransparent(true);
    picture.setTransparentColour(0xFF00FF);
    // Shift keeps the picture's 7:5 ratio. The vertical drag of 40 gives a width of 40 * 7 / 5 =
    // 56, so dragging left from 150 puts the left edge at 94, matching entry 1.
    drag({150, 100}, {120, 60}, true);
    picture.chooseFromLibrary();
    // The library picture is recorded by its name in angle brackets. Shift is off, so the box is
    // the plain drag, and the transparent colour set earlier still applies.
    drag({60, 50}, {100, 110}, false);
    picture.setTransparent(false);
    // Transparency is off and only a width is given before the double click at 5,80.
    picture.editSize("14*");
    tools.doubleClicked({5, 80});
    ASSERT_EQ(appender.entries.size(), 4u);
    EXPECT_EQ(appender.entries[1].expression, "IMAGE(" + photo + ",S,94,60,56,40,#FF00FF)");
    EXPECT_EQ(appender.entries[2].expression, "IMAGE(<照片>,S,60,50,40,60,#FF00FF)");
    // 10,10 is the top-left pixel of the first picture, which is magenta and was drawn without
    // transparency.
    EXPECT_EQ(canvas.pixel(10, 10), 0xFF00FF) << "the first picture, drawn opaque";

    // --picture-library lets the CLI resolve the library name in entry 2 to the photo's path.
    EXPECT_EQ(PixelsDifferingFromARender(document, appender.entries, canvas,
                                         {"--picture-library", libraryFile}),
              0);
}

} // namespace
} // namespace mivaro::testing
