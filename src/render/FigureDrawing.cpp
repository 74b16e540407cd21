#include "render/FigureDrawing.h"

#include "render/EntryDrawContext.h"

namespace mivaro {

void DrawFigure(EntryDrawContext&, std::string_view, std::string_view) {}

void DrawTextEntry(EntryDrawContext&, std::string_view) {}

} // namespace mivaro
