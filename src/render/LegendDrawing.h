#pragma once

#include <string_view>

namespace mivaro {

struct EntryDrawContext;

// A LEGEND entry's arguments "c,x,y": a framed box with its top-left corner at (x, y) listing
// every labelled function and parametric entry of the record, in record order, each as a short
// line in its colour and width followed by its label. Only the first LEGEND of a Draw is drawn.
// The canvas state is left as it was.
void DrawLegend(EntryDrawContext& context, std::string_view arguments);

} // namespace mivaro
