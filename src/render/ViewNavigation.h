#pragma once

#include "raster/ScreenPoint.h"

#include <array>
#include <optional>
#include <string>

namespace mivaro {

class CoordinateMapper;
struct DocumentSettings;

// The part of the settings that zooming and panning change.
struct ViewPlacement {
    std::array<int, 2> unitSize{};
    std::array<double, 2> origin{};

    bool operator==(const ViewPlacement&) const = default;
};

// No zoom goes past these unit sizes, in pixels.
constexpr int MinUnitSize = 1;
constexpr int MaxUnitSize = 1'000'000;

// One wheel notch, in the wheel's angle units.
constexpr int WheelNotch = 120;

// The unit size after one zoom step in or out; empty when the step would leave the limits or
// change nothing.
std::optional<int> ZoomedUnit(int unit, bool in);

// The view after `notches` zoom steps (in when positive) about `pointer`, a point on the canvas:
// the math point under it stays there. Steps stop at the first one that a limit refuses; empty
// when not even one step changes the view. With parallel axes there is no math point under the
// pointer, and the origin stays.
std::optional<ViewPlacement> ZoomAbout(const CoordinateMapper& mapper,
                                       const DocumentSettings& settings, ScreenPoint pointer,
                                       int notches);

// The view moved by a drag of (dx, dy) pixels; empty when it does not move or the origin would
// not be finite.
std::optional<ViewPlacement> PanBy(const DocumentSettings& settings, double dx, double dy);

// Adds up wheel turns and hands out whole notches; touchpads send small parts of one.
class WheelNotches {
public:
    // Adds `angleDelta` and returns the whole notches it completes (negative: towards the user).
    int add(int angleDelta);
    void reset() { rest_ = 0; }

private:
    int rest_ = 0;
};

// The math coordinates under a canvas point as display texts, with as many decimals as one
// pixel of that axis resolves; empty with parallel axes.
struct PointerCoordinates {
    std::string x;
    std::string y;
};
std::optional<PointerCoordinates> CoordinatesUnder(const CoordinateMapper& mapper,
                                                   const DocumentSettings& settings,
                                                   ScreenPoint point);

// The math ranges a canvas of `width` x `height` pixels shows, from its four corners, as display
// texts rounded as the readout rounds them; empty with parallel axes or when a corner is not
// finite.
struct VisibleRanges {
    std::string xFrom;
    std::string xTo;
    std::string yFrom;
    std::string yTo;
};
std::optional<VisibleRanges> VisibleRangesOf(const CoordinateMapper& mapper,
                                             const DocumentSettings& settings, int width,
                                             int height);

} // namespace mivaro
