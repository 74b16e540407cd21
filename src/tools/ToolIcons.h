#pragma once

#include "document/ApplicationState.h"

#include <QIcon>
#include <QPixmap>

namespace mivaro {

// The toolbar's icons and the picture above it, drawn at start-up: the program ships no icon
// files for them.
QIcon ToolIcon(ToolKind tool);
// The 80 x 48 picture at the top of the tool window: a small plot.
QPixmap ToolWindowPicture();

} // namespace mivaro
