#include "ToolsFixture.h"
#include "document/ApplicationState.h"
#include "document/Document.h"
#include "files/DocumentFormat.h"
#include "platform/Gb18030Codec.h"
#include "platform/RasterCanvas.h"
#include "render/Renderer.h"
#include "support/CliRun.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"

#include <QImage>
#include <fstream>

namespace mivaro::testing {
namespace {

// The pixels a user sees after drawing with the tools must be the pixels a Draw of the saved
// document gives: the check that the tools record exactly what they drew.
TEST(LiveDrawingTest, StrokesFillsAndTextDrawnLiveMatchARenderOfTheSavedDocument) {
    constexpr int Width = 240;
    constexpr int Height = 160;
    Document document = DefaultDocument();
    document.settings.sizes[PencilSize] = 3;
    document.settings.sizes[EraserSize] = 6;
    document.settings.colours[ForegroundColour] = 0xC04010;
    ApplicationState state;
    ScriptedDialogs dialogs;
    RasterCanvas canvas(Width, Height);
    Renderer renderer(canvas, document, state);
    renderer.DrawAll();

    RecordingRepaint repaint;
    RecordingAppender appender;
    FakeToolHost host;
    const ToolTargets targets{canvas, renderer.mapper(), repaint, appender};
    ColourPickRules colourPick(document, state);
    PointerFeedback pointerFeedback;
    TextTool text(document, state, dialogs, targets);
    PosixFileStore files;
    PicturePageRules picture(state, dialogs, files, appender, {});
    CanvasTools tools(
        document, state, targets, host,
        DesignLink{colourPick, pointerFeedback, text, picture, [] { return true; }, {}});
    const auto stroke = [&](ToolKind tool, std::vector<CanvasPoint> points) {
        state.currentTool = tool;
        tools.pressed(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            host.pointer = points[i];
            tools.tick(*host.running);
        }
        tools.released(points.back());
    };

    stroke(ToolKind::Pencil, {{20, 20}, {90, 24}, {95, 90}, {25, 85}, {20, 20}});
    stroke(ToolKind::Pencil, {{100, 10}, {300, 200}}); // leaves the canvas
    state.currentTool = ToolKind::Fill;
    tools.pressed({50, 50});
    tools.released({50, 50});
    stroke(ToolKind::Eraser, {{10, 60}, {60, 66}, {200, 70}});

    dialogs.fontAnswers = {
        FontWithColour{FontSpec{0, true, false, false, false, 11, "Arial"}, 0x208020}};
    text.chooseFont();
    text.editPageText("Mivaro 文字");
    text.editX("-5");
    text.editY("3");
    text.add();
    text.setDirectEntry(true);
    state.currentTool = ToolKind::InsertText;
    tools.pressed({130, 110});
    tools.doubleClicked({130, 110});
    text.editBoxText("x²+1");
    text.commitBox();
    ASSERT_EQ(appender.entries.size(), 6u);

    for (const DrawEntry& entry : appender.entries)
        document.record.append(entry);
    TemporaryFolder folder;
    const std::string saved = folder.file("live.mvr");
    std::ofstream(saved, std::ios::binary)
        << SerializeDocument(document, DocumentKind::Document, Gb18030Codec());
    const std::string rendered = folder.file("rendered.png");
    const CliRun run =
        RunCliInProcess({"render", saved, "--size",
                         std::to_string(Width) + "x" + std::to_string(Height), "--out", rendered});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const QImage expected =
        QImage(QString::fromStdString(rendered)).convertToFormat(QImage::Format_RGB32);
    const QImage live = canvas.image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), live.size());
    int differing = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            differing += expected.pixel(x, y) != live.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace mivaro::testing
