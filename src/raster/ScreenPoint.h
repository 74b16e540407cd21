#pragma once

namespace mivaro {

// A position in canvas pixels before it is truncated for the canvas: x right, y down.
struct ScreenPoint {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const ScreenPoint&) const = default;
};

constexpr ScreenPoint operator+(ScreenPoint a, ScreenPoint b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr ScreenPoint operator-(ScreenPoint a, ScreenPoint b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr ScreenPoint operator*(double factor, ScreenPoint p) {
    return {factor * p.x, factor * p.y};
}

} // namespace mivaro
