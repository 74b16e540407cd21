#pragma once

#include "document/ApplicationState.h"
#include "document/FontSpec.h"
#include "platform/CanvasEvents.h"
#include "platform/Dialogs.h"
#include "tools/ChangeNotifier.h"
#include "tools/ToolTargets.h"

#include <optional>
#include <string>

namespace mivaro {

struct Document;
struct TextEntryFields;

// The text tool: the design window's text page ("文字") and the in-place text box that a double
// click opens on the canvas. Both write their text on the canvas at once and add a text entry.
class TextTool {
public:
    // The coordinate drop-down: "数学坐标" (index 0) or "屏幕坐标" (index 1).
    enum Coordinates : int { Math = 0, Screen = 1 };

    // The edit box on the canvas. Its font and colour stay between openings; each opening takes
    // the canvas's current font.
    struct InPlaceBox {
        bool visible = false;
        int left = 0;
        int top = 0;
        int width = 144;
        int height = 0;
        std::string text;
        FontSpec font;
        int colour = 0;
        // Counts the double clicks that opened or moved the box: each one hands it the focus.
        int openings = 0;
    };

    TextTool(Document& document, ApplicationState& state, Dialogs& dialogs, ToolTargets targets);

    // "直接在画布中添加": while checked the page's text box and "添加" are disabled and a double
    // click with the text tool opens the in-place box.
    void setDirectEntry(bool checked);
    bool directEntry() const { return directEntry_; }

    // The page's text box and the two "位置：" boxes, as the user typed them.
    void editPageText(const std::string& text);
    void editX(const std::string& text);
    void editY(const std::string& text);
    const std::string& pageText() const { return pageText_; }
    const std::string& x() const { return x_; }
    const std::string& y() const { return y_; }

    // The coordinate drop-down changed to `index`: the position boxes are converted.
    void chooseCoordinates(int index);
    int coordinates() const { return coordinates_; }

    // "字体": the font dialog opens on its last values; OK gives the canvas, the page's text
    // box and the in-place box the chosen font and colour.
    void chooseFont();
    const FontWithColour& fontChoice() const { return fontChoice_; }
    // Whether the user has chosen a font yet (the page's text box keeps its own until then).
    bool fontChosen() const { return fontChosen_; }

    // "添加": writes the page's text at the position boxes' point and adds its entry.
    void add();

    // A double click on the canvas with `tool`: fills the position boxes, and opens the
    // in-place box when direct entry is checked and the tool is the text tool.
    void doubleClicked(CanvasPoint point, ToolKind tool);
    // The user changed the in-place box's text: the box widens as needed and the page's text
    // box shows the same text.
    void editBoxText(const std::string& text);
    // Enter in the in-place box: its text goes on the canvas and into the record.
    void commitBox();
    const InPlaceBox& box() const { return box_; }

    ChangeNotifier changed;

private:
    void setBoxText(const std::string& text);
    // Draws the text as its entry will be drawn by a Draw, shows the changed pixels and adds
    // the entry.
    void drawAndRecord(const TextEntryFields& fields);

    Document& document_;
    ApplicationState& state_;
    Dialogs& dialogs_;
    ToolTargets targets_;

    bool directEntry_ = false;
    std::string pageText_;
    std::string x_ = "*";
    std::string y_ = "*";
    int coordinates_ = Math;
    FontWithColour fontChoice_;
    bool fontChosen_ = false;
    InPlaceBox box_;
};

// Pixels a text can cover when drawn with its top-left corner at `corner` in `font`: a
// generous estimate from the font size and the text's byte length, turned by the font angle.
PixelRect TextPaintArea(CanvasPoint corner, const FontSpec& font, const std::string& text);

} // namespace mivaro
