#pragma once

#include <cstddef>
#include <string_view>

namespace mivaro {

class Canvas;
class DrawMonitor;
struct EntryDrawContext;
struct ScreenPixel;
struct TextEntryFields;

// A figure entry already split into its upper-case head and its arguments: LINE, BOX, ELLIPSE,
// FILL, PENCIL, ERASER, IMAGE or LEGEND. Another head draws nothing.
void DrawFigure(EntryDrawContext& context, std::string_view head, std::string_view arguments);

// A text entry.
void DrawTextEntry(EntryDrawContext& context, std::string_view text);
// A text entry already split into its fields; the text tool draws what it records this way.
// Returns the pixel of the text's top-left corner.
ScreenPixel DrawTextFields(EntryDrawContext& context, const TextEntryFields& fields);

} // namespace mivaro
