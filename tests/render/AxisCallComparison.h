#pragma once

#include "raster/LinePixels.h"
#include "raster/RecordingCanvas.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace mivaro::test {

// The calls of a recording that can show on a canvas of `width` x `height`, in order, as text.
// A line is told by the pixels it lights within `near` pixels of the canvas (what a pen of up
// to twice that width can show), wherever it starts and ends: the far ends of a line crossing
// the canvas may be computed in different ways and still show the same. Lines that light
// nothing there, and texts anchored further off, show nothing and are left out.
inline std::vector<std::string> NearCalls(const RecordingCanvas& canvas, int width, int height,
                                          int near) {
    const auto isNear = [&](int x, int y) {
        return x >= -near && x <= width + near && y >= -near && y <= height + near;
    };
    std::vector<std::string> calls;
    for (const auto& l : canvas.lines) {
        std::size_t count = 0;
        std::uint64_t hash = 14695981039346656037u; // FNV-1a over the pixels in order
        int first[2] = {0, 0};
        int last[2] = {0, 0};
        ForEachLinePixel(l.x1 + near, l.y1 + near, l.x2 + near, l.y2 + near, width + 2 * near,
                         height + 2 * near, [&](int x, int y) {
                             x -= near;
                             y -= near;
                             if (count++ == 0)
                                 first[0] = x, first[1] = y;
                             last[0] = x;
                             last[1] = y;
                             for (const int v : {x, y}) {
                                 hash ^= static_cast<std::uint32_t>(v);
                                 hash *= 1099511628211u;
                             }
                         });
        if (count == 0)
            continue;
        std::ostringstream call;
        call << "line lighting " << count << " pixels " << first[0] << ',' << first[1] << " to "
             << last[0] << ',' << last[1] << " (hash " << hash << ") pen " << l.colour << '/'
             << l.width;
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
