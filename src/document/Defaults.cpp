/*
 * Fills a DocumentSettings with built-in values and builds an empty Document from them. Colours 3
 * and 4, eraseOnRedraw and the font angle are not written, so they keep whatever the settings
 * already held.
 */
#include "document/Document.h"

namespace mivaro {

void ApplyBuiltInDefaults(DocumentSettings& s) {
    s.colours[ForegroundColour] = 0;
    s.colours[BackgroundColour] = 16777215;
    s.colours[AxisColour] = 0;
    s.sizes = {1, 1, 1, 5};
    s.unitSize = {20, 20};
    s.origin = {0.0, 0.0};
    s.margins = {5, 5, 5, 5};
    s.axisLabel = {"x", "y"};

    FontSpec& labelFont = s.labelFont[0];
    labelFont.faceName = "Times New Roman";
    labelFont.size = 12;
    labelFont.bold = true;
    labelFont.italic = true;
    labelFont.underline = false;
    labelFont.strikeout = false;
    // The second label font is a copy of the first, so both axes get the same face and style.
    s.labelFont[1] = labelFont;

    s.drawArrow = {true, true};
    s.drawAxis = {true, true};
    s.tickSpan = {1.0, 1.0};
    s.labelSpan = {1, 1};
    s.axisAngle = {0.0, 0.0};
    s.parameterName = "t";
}

Document DefaultDocument() {
    Document document;
    ApplyBuiltInDefaults(document.settings);
    return document;
}

} // namespace mivaro
