#pragma once

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "platform/CanvasEvents.h"
#include "platform/PosixFileStore.h"
#include "platform/RasterCanvas.h"
#include "record/EntryAppender.h"
#include "render/CoordinateMapper.h"
#include "support/ScriptedDialogs.h"
#include "tools/CanvasTools.h"
#include "tools/ColourPickRules.h"
#include "tools/PicturePageRules.h"
#include "tools/TextTool.h"

#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace mivaro::testing {

// Keeps every entry the tools append, with its Tavel texts, as the record window would receive
// them.
class RecordingAppender final : public EntryAppender {
public:
    std::vector<DrawEntry> entries;
    std::vector<std::optional<TavelTexts>> tavel;

    std::size_t AppendEntry(const DrawEntry& entry,
                            const std::optional<TavelTexts>& texts) override {
        entries.push_back(entry);
        tavel.push_back(texts);
        return entries.size();
    }
};

// Keeps the rectangles the tools ask the view to show again.
class RecordingRepaint final : public CanvasRepaint {
public:
    std::vector<PixelRect> areas;

    void showChangedPixels(const PixelRect& area) override { areas.push_back(area); }
};

// The widget side of the canvas tools: the test moves the pointer and runs the clocks.
class FakeToolHost final : public CanvasToolHost {
public:
    CanvasPoint pointer;
    std::optional<StrokeKind> running;
    bool shift = false;

    CanvasPoint pointerPosition() const override { return pointer; }
    bool shiftAlone() const override { return shift; }
    void startClock(StrokeKind stroke) override { running = stroke; }
    void stopClock(StrokeKind stroke) override {
        if (running == stroke)
            running.reset();
    }
};

// The canvas tools and the design window's rules over a small white raster canvas with the
// built-in defaults, without any window.
class ToolsTest : public ::testing::Test {
protected:
    static constexpr int Width = 60;
    static constexpr int Height = 40;

    // Press at the first point, one clock tick per further point, release at the last.
    void Stroke(ToolKind tool, const std::vector<CanvasPoint>& points) {
        state.currentTool = tool;
        tools.pressed(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            host.pointer = points[i];
            if (host.running)
                tools.tick(*host.running);
        }
        tools.released(points.back());
    }
    void Click(ToolKind tool, CanvasPoint point) { Stroke(tool, {point}); }

    std::optional<PictureChoice> NextChoice() {
        if (libraryChoices.empty())
            return std::nullopt;
        std::optional<PictureChoice> choice = libraryChoices.front();
        libraryChoices.pop_front();
        return choice;
    }

    std::vector<std::string> EntryTexts() const {
        std::vector<std::string> texts;
        for (const DrawEntry& entry : appender.entries)
            texts.push_back(entry.expression);
        return texts;
    }

    Document document = DefaultDocument();
    ApplicationState state;
    ScriptedDialogs dialogs;
    RasterCanvas canvas{Width, Height};
    CoordinateMapper mapper{document.settings, canvas};
    RecordingRepaint repaint;
    RecordingAppender appender;
    FakeToolHost host;
    ToolTargets targets{canvas, mapper, repaint, appender};
    ColourPickRules colourPick{document, state};
    PointerFeedback pointerFeedback;
    TextTool text{document, state, dialogs, targets};
    PosixFileStore files;
    std::deque<std::optional<PictureChoice>> libraryChoices; // "浏览图片库" answers; none = 取消
    PicturePageRules picture{state, dialogs, files, appender, [this] { return NextChoice(); }};
    bool designShown = true;
    std::vector<std::pair<int, int>> picks; // slot, colour
    CanvasTools tools{document, state, targets, host,
                      DesignLink{colourPick, pointerFeedback, text, picture,
                                 [this] { return designShown; },
                                 [this](int slot, int colour) {
                                     picks.push_back({slot, colour});
                                 }}};
};

} // namespace mivaro::testing
