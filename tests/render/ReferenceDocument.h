#pragma once

// The reference document of the Redraw benchmark, shared with the tests that check its pixels:
// 50 functions, 10 parametric curves of 1000 samples, boxes and ellipses, fills of large
// regions, wandering pencil strokes and texts (115 entries), laid out for 1920 x 1080.
#include "document/Document.h"
#include "entries/EntrySyntax.h"

#include <string>
#include <utility>
#include <vector>

namespace mivaro::test {

inline void AppendEntry(Document& document, EntryType type, std::string expression,
                        std::string domain = {}, float span = 0.0f) {
    DrawEntry entry;
    entry.type = type;
    entry.form = FormulaForm::Normal;
    entry.expression = std::move(expression);
    entry.domain = std::move(domain);
    entry.span = span;
    document.record.append(entry);
}

inline Document ReferenceDocument(double angle) {
    Document document = DefaultDocument();
    document.settings.axisAngle = {angle, angle};
    for (int k = 1; k <= 50; ++k) {
        const std::string factor = std::to_string(k);
        AppendEntry(document, EntryType::Function, "sin(x*" + factor + "/10)*" + factor + "/5");
    }
    // 1000 samples each: t from 0 to 99.9 in steps of 0.1.
    for (int k = 1; k <= 10; ++k) {
        const std::string size = std::to_string(k * 2);
        AppendEntry(document, EntryType::Parametric,
                    "cos(t*" + std::to_string(k) + "/7)*" + size + ";sin(t*" +
                        std::to_string(k + 1) + "/7)*" + size,
                    "[0,99.9]", 0.1f);
    }
    for (int i = 0; i < 10; ++i) {
        const std::string a = std::to_string(-40 + 8 * i);
        const std::string b = std::to_string(-36 + 8 * i);
        const bool filled = i % 2 == 0;
        AppendEntry(document, EntryType::Figure,
                    FigureEntryText(FigureKind::Box, true, {a, "-20", b, "-16"}, filled));
        AppendEntry(document, EntryType::Figure,
                    FigureEntryText(FigureKind::Ellipse, i % 3 != 0, {a, "16", b, "22"}, filled));
    }
    // Large regions: the four corners, refilled in alternating colours.
    const int corners[][2] = {{10, 10}, {1910, 10}, {10, 1070}, {1910, 1070}, {10, 540}};
    for (int i = 0; i < 10; ++i)
        AppendEntry(
            document, EntryType::Figure,
            FillEntryText(corners[i % 5][0], corners[i % 5][1], i < 5 ? 0xE0F0FF : 0xFFE0F0));
    for (int s = 0; s < 20; ++s) {
        std::vector<ScreenPixel> points;
        int x = 100 + 40 * s;
        int y = 200 + 30 * s;
        for (int p = 0; p < 200; ++p) {
            points.push_back({x, y});
            x += 3 + (p * 7 + s) % 5 - 2;
            y += (p * 5 + s * 3) % 7 - 3;
        }
        AppendEntry(document, EntryType::Figure, StrokeEntryText(false, points));
    }
    for (int i = 0; i < 5; ++i) {
        TextEntryFields text;
        text.text = "Mivaro 绘图 " + std::to_string(i);
        text.mathCoordinates = i % 2 == 0;
        text.x = std::to_string(-30 + 12 * i);
        text.y = std::to_string(20 - 4 * i);
        text.faceName = i % 2 ? "Arial" : "宋体";
        text.size = 12 + 4 * i;
        text.bold = i % 2 == 0;
        text.colour = 0x0000FF;
        AppendEntry(document, EntryType::Text, TextEntryText(text));
    }
    return document;
}

} // namespace mivaro::test
