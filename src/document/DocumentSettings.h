#pragma once

#include "document/FontSpec.h"

#include <array>
#include <string>

namespace mivaro {

// Index 0 of every array is the x axis (or the first item); fields are in file order.
struct DocumentSettings {
    std::array<double, 2> axisAngle{}; // degrees, x axis and y axis
    std::array<double, 2> origin{};    // pixels from the canvas centre, x right, y down
    std::array<int, 2> unitSize{};     // pixels per math unit
    std::array<int, 5> colours{};      // foreground, background, axis, x-label text, y-label text
    std::array<int, 4> margins{};      // left, right, top, bottom
    std::array<int, 4> sizes{};        // pen, axis, pencil, eraser
    std::string parameterName;
    std::array<bool, 2> drawAxis{};
    std::array<double, 2> tickSpan{}; // math units; 0 = no ticks
    std::array<int, 2> labelSpan{};   // counted in ticks; 0 = no tick labels
    std::array<bool, 2> drawArrow{};
    bool eraseOnRedraw = false;
    std::array<std::string, 2> axisLabel;
    std::array<FontSpec, 2> labelFont;

    bool operator==(const DocumentSettings&) const = default;
};

// Indices into DocumentSettings::colours.
enum ColourIndex : int {
    ForegroundColour = 0,
    BackgroundColour = 1,
    AxisColour = 2,
    XLabelColour = 3,
    YLabelColour = 4,
};

// Indices into DocumentSettings::sizes.
enum SizeIndex : int {
    PenSize = 0,
    AxisSize = 1,
    PencilSize = 2,
    EraserSize = 3,
};

// Indices into DocumentSettings::margins.
enum MarginIndex : int {
    LeftMargin = 0,
    RightMargin = 1,
    TopMargin = 2,
    BottomMargin = 3,
};

} // namespace mivaro
