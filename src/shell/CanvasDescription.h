#pragma once

#include "render/ViewNavigation.h"

#include <QString>
#include <cstddef>
#include <optional>

namespace mivaro {

// What a screen reader says the canvas shows: how many entries the drawing record holds and
// which x and y ranges are in view.
QString CanvasDescription(std::size_t entryCount, const std::optional<VisibleRanges>& ranges);

} // namespace mivaro
