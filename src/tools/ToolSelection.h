#pragma once

#include "document/ApplicationState.h"

#include <algorithm>

namespace mivaro {

// The design window's pages, in tab order.
enum class DesignPage : int {
    StrokeSizes = 0, // "铅橡填": pencil, eraser and fill
    ColourPick = 1,
    Brush = 2,
    Text = 3,
    Function = 4,
    Figure = 5,
    Parametric = 6,
    Picture = 7,
};
constexpr int DesignPageCount = 8;
constexpr int ToolCount = 10;

// The page that belongs to a tool: pencil, eraser and fill share the first one.
constexpr DesignPage DesignPageForTool(ToolKind tool) {
    return static_cast<DesignPage>(std::max(0, static_cast<int>(tool) - 2));
}

} // namespace mivaro
