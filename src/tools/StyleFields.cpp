/*
 * Holds the label, colour and width typed on an entry page and writes them into entry text. Each
 * setter stores its value and notifies changed. style() turns the fields into an EntryStyle, and
 * the text methods add a prefix or a figure style only when something is set.
 */
#include "tools/StyleFields.h"

#include <algorithm>

namespace mivaro {

void StyleFields::setLabel(const std::string& text) {
    label_ = text;
    changed.notify();
}

void StyleFields::followForeground() {
    colour_.reset();
    changed.notify();
}

void StyleFields::setColour(int colour) {
    colour_ = colour;
    changed.notify();
}

void StyleFields::setWidth(const std::string& text) {
    width_ = text;
    changed.notify();
}

EntryStyle StyleFields::style() const {
    EntryStyle style;
    style.colour = colour_;
    // The width counts only as one to three decimal digits, which also keeps stoi in range: "007"
    // reads 7, while "1000" or "12a" set no width.
    const bool digits =
        !width_.empty() && width_.size() <= 3 &&
        std::all_of(width_.begin(), width_.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) {
        const int width = std::stoi(width_);
        // Zero, or a number above MaxStyleWidth, leaves the width unset.
        if (width >= 1 && width <= MaxStyleWidth)
            style.width = width;
    }
    return style;
}

std::string StyleFields::prefixedText(const std::string& text, bool parametric) const {
    const EntryStyle written = style();
    // An empty label, or one made only of spaces and tabs, counts as blank.
    const bool blankLabel = label_.find_first_not_of(" \t") == std::string::npos;
    if (blankLabel && written.empty())
        return text;
    // For a parametric entry, only the text before the first ';' is searched for a typed label.
    // With no ';', find gives npos and the whole text is used.
    const std::string xPart = parametric ? text.substr(0, text.find(';')) : text;
    const std::string labelText = blankLabel ? ParseEntryPrefix(xPart, "").labelText : label_;
    return parametric ? WithParametricPrefix(text, labelText, written)
                      : WithEntryPrefix(text, labelText, written);
}

std::string StyleFields::functionText(const std::string& expression) const {
    return prefixedText(expression, false);
}

std::string StyleFields::parametricText(const std::string& text) const {
    return prefixedText(text, true);
}

std::string StyleFields::figureText(const std::string& text) const {
    const EntryStyle written = style();
    return written.empty() ? text : WithFigureStyle(text, written);
}

} // namespace mivaro
