#pragma once

#include "RecordingCanvas.h"

#include <sstream>
#include <string>
#include <vector>

namespace mivaro::test {

// The calls of a recording that can show on a canvas of `width` x `height`, in order, as text:
// lines and texts anchored more than `near` pixels off the canvas show nothing and are left out.
inline std::vector<std::string> NearCalls(const RecordingCanvas& canvas, int width, int height,
                                          int near) {
    const auto isNear = [&](int x, int y) {
        return x >= -near && x <= width + near && y >= -near && y <= height + near;
    };
    std::vector<std::string> calls;
    for (const auto& l : canvas.lines)
        if (isNear(l.x1, l.y1)) {
            std::ostringstream call;
            call << "line " << l.x1 << ',' << l.y1 << ' ' << l.x2 << ',' << l.y2 << " pen "
                 << l.colour << '/' << l.width;
            calls.push_back(call.str());
        }
    for (const auto& p : canvas.polygons) {
        std::ostringstream call;
        call << "polygon";
        for (const int v : p.xy)
            call << ' ' << v;
        calls.push_back(call.str());
    }
    for (const auto& t : canvas.texts)
        if (isNear(t.x, t.y)) {
            std::ostringstream call;
            call << "text " << t.x << ',' << t.y << " \"" << t.text << "\" " << t.font.faceName
                 << ' ' << t.font.angle << ' ' << t.colour;
            calls.push_back(call.str());
        }
    return calls;
}

// Empty when both are alike, else the first call where they part.
inline std::string FirstDifference(const std::vector<std::string>& fast,
                                   const std::vector<std::string>& plain) {
    for (std::size_t i = 0; i < std::max(fast.size(), plain.size()); ++i) {
        const std::string a = i < fast.size() ? fast[i] : "(none)";
        const std::string b = i < plain.size() ? plain[i] : "(none)";
        if (a != b)
            return "call " + std::to_string(i) + ": " + a + " instead of " + b;
    }
    return {};
}

} // namespace mivaro::test
