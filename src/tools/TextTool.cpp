#include "tools/TextTool.h"

#include "document/Document.h"
#include "document/NumberText.h"
#include "entries/EntrySyntax.h"
#include "entries/TextByteLength.h"
#include "raster/Canvas.h"
#include "raster/DrawMonitor.h"
#include "raster/PixelConversion.h"
#include "record/EntryAppender.h"
#include "render/CoordinateMapper.h"
#include "render/EntryDrawContext.h"
#include "render/FigureDrawing.h"

#include <algorithm>
#include <cmath>

namespace mivaro {
namespace {

// The in-place box is as high as the font size plus this many pixels.
constexpr int BoxHeightAboveFontSize = 7;
constexpr int OpeningBoxWidth = 144;
// Far wider than any screen; keeps the widening arithmetic in range for absurd font sizes.
constexpr double WidestBox = 100000.0;

// The box's height for a font size; a size read from a file may be anything.
int BoxHeight(int fontSize) {
    return std::clamp(fontSize, 0, 4096) + BoxHeightAboveFontSize;
}

// The font dialog chooses face, size and styles; the angle stays what the canvas has.
void SetFontKeepingAngle(Canvas& canvas, FontSpec font) {
    font.angle = canvas.font().angle;
    canvas.setFont(font);
}

} // namespace

TextTool::TextTool(Document& document, ApplicationState& state, Dialogs& dialogs,
                   ToolTargets targets)
    : document_(document), state_(state), dialogs_(dialogs), targets_(targets) {}

void TextTool::setDirectEntry(bool checked) {
    directEntry_ = checked;
    changed.notify();
}

void TextTool::editPageText(const std::string& text) {
    pageText_ = text;
    changed.notify();
}

void TextTool::editX(const std::string& text) {
    x_ = text;
    changed.notify();
}

void TextTool::editY(const std::string& text) {
    y_ = text;
    changed.notify();
}

void TextTool::chooseCoordinates(int index) {
    if (index == coordinates_ || (index != Math && index != Screen))
        return;
    const CoordinateMapper& mapper = targets_.mapper;
    const double x = LeadingNumber(x_);
    const double y = LeadingNumber(y_);
    if (index == Screen) {
        ScreenPoint point{mapper.MathToScreenX(x), mapper.MathToScreenY(y)};
        if (mapper.HasAxisTransform())
            point = mapper.ApplyAxisTransform(point);
        x_ = FormatNumber(point.x);
        y_ = FormatNumber(point.y);
    } else {
        const ScreenPoint point = mapper.RemoveAxisTransform({x, y});
        x_ = FormatNumber(mapper.ScreenToMathX(point.x));
        y_ = FormatNumber(mapper.ScreenToMathY(point.y));
    }
    coordinates_ = index;
    changed.notify();
}

void TextTool::chooseFont() {
    const std::optional<FontWithColour> choice = dialogs_.chooseFont(fontChoice_);
    if (!choice)
        return;
    fontChoice_ = *choice;
    fontChosen_ = true;
    const FontSpec& font = choice->font;
    SetFontKeepingAngle(targets_.canvas, font);
    box_.font = font;
    box_.colour = choice->colour;
    if (box_.visible)
        box_.height = BoxHeight(font.size);
    changed.notify();
}

void TextTool::add() {
    // The page's text box and "添加" are disabled while direct entry is checked.
    if (directEntry_)
        return;
    const FontSpec& font = fontChoice_.font;
    Canvas& canvas = targets_.canvas;
    SetFontKeepingAngle(canvas, font);
    canvas.setTextColour(fontChoice_.colour);

    TextEntryFields fields;
    fields.text = pageText_;
    fields.mathCoordinates = coordinates_ == Math;
    fields.x = x_;
    fields.y = y_;
    fields.faceName = font.faceName;
    fields.size = font.size;
    fields.bold = font.bold;
    fields.italic = font.italic;
    fields.strikeout = font.strikeout;
    fields.underline = font.underline;
    fields.colour = fontChoice_.colour;
    box_.visible = false;
    drawAndRecord(fields);
}

void TextTool::doubleClicked(CanvasPoint point, ToolKind tool) {
    if (coordinates_ == Screen) {
        x_ = std::to_string(point.x);
        y_ = std::to_string(point.y);
    } else {
        const CoordinateMapper& mapper = targets_.mapper;
        const ScreenPoint untransformed =
            mapper.RemoveAxisTransform({double(point.x), double(point.y)});
        x_ = FormatNumber(mapper.ScreenToMathX(untransformed.x));
        y_ = FormatNumber(mapper.ScreenToMathY(untransformed.y));
    }
    if (directEntry_ && tool == ToolKind::InsertText) {
        // The box's frame sits two pixels up and left of the text it holds.
        box_.left = point.x - 2;
        box_.top = point.y - 2;
        box_.font = targets_.canvas.font();
        box_.height = BoxHeight(box_.font.size);
        box_.width = OpeningBoxWidth;
        box_.visible = true;
        ++box_.openings;
        setBoxText("");
    }
    changed.notify();
}

void TextTool::editBoxText(const std::string& text) {
    setBoxText(text);
    changed.notify();
}

void TextTool::setBoxText(const std::string& text) {
    box_.text = text;
    const double wanted = double(TextByteLength(text)) * double(box_.font.size) / 1.5 + 10.0;
    // The box grows with its text and never shrinks.
    if (wanted - box_.width > Tolerance)
        box_.width = static_cast<int>(std::min(wanted, WidestBox));
    pageText_ = text;
}

void TextTool::commitBox() {
    if (!box_.visible)
        return;
    box_.visible = false;
    TextEntryFields fields;
    fields.text = box_.text;
    fields.mathCoordinates = coordinates_ == Math;
    fields.x = x_;
    fields.y = y_;
    fields.faceName = box_.font.faceName;
    fields.size = box_.font.size;
    fields.bold = box_.font.bold;
    fields.italic = box_.font.italic;
    fields.strikeout = box_.font.strikeout;
    fields.underline = box_.font.underline;
    fields.colour = box_.colour;
    drawAndRecord(fields);
}

void TextTool::drawAndRecord(const TextEntryFields& fields) {
    // The text goes on the canvas exactly as a Draw will put its entry there: same position
    // (from the position boxes), same face, size and styles, and the canvas's font angle.
    Canvas& canvas = targets_.canvas;
    DrawMonitor monitor({}, 1);
    const std::function<void(std::size_t)> noEntryChanges;
    EntryDrawContext context{canvas,  targets_.mapper, document_,     state_,
                             monitor, nullptr,         noEntryChanges};
    const ScreenPixel corner = DrawTextFields(context, fields);
    FontSpec drawnWith = canvas.font();
    drawnWith.size = fields.size;
    targets_.repaint.showChangedPixels(TextPaintArea({corner.x, corner.y}, drawnWith, fields.text));

    targets_.appender.AppendEntry(
        {TextEntryText(fields), EntryType::Text, FormulaForm::None, std::string(), 0.0f},
        std::nullopt);
    state_.documentModified = true;
    changed.notify();
}

PixelRect TextPaintArea(CanvasPoint corner, const FontSpec& font, const std::string& text) {
    // A glyph's cell is at most about two ems of pixels even in a wide or italic face, and the
    // em in pixels is below twice the size in points.
    const double em = 2.0 * std::min(std::abs(double(font.size)), 5000.0) + 2.0;
    const double length = (double(TextByteLength(text)) + 2.0) * em;
    const double radians = font.angle / 10.0 * Pi / 180.0;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    bool first = true;
    for (const double cx : {-em, length})
        for (const double cy : {-em, 2.0 * em}) {
            const double tx = cx * cosine + cy * sine;
            const double ty = -cx * sine + cy * cosine;
            minX = first ? tx : std::min(minX, tx);
            maxX = first ? tx : std::max(maxX, tx);
            minY = first ? ty : std::min(minY, ty);
            maxY = first ? ty : std::max(maxY, ty);
            first = false;
        }
    return {FloorToPixel(corner.x + minX), FloorToPixel(corner.y + minY),
            TruncateToPixel(std::ceil(corner.x + maxX) + 1.0),
            TruncateToPixel(std::ceil(corner.y + maxY) + 1.0)};
}

} // namespace mivaro
