#pragma once

#include "entries/EntryStyle.h"
#include "tools/ChangeNotifier.h"

#include <optional>
#include <string>

namespace mivaro {

// "名称", "颜色" and "线宽" of the function, parametric and figure pages. Left at their
// defaults (no name, "跟随前景色", a blank width) they add nothing to the entry text, so the
// entry is exactly the one the page wrote without them.
class StyleFields {
public:
    void setLabel(const std::string& text);
    // "跟随前景色": no colour of its own.
    void followForeground();
    void setColour(int colour);
    // Blank means the pen size; anything but a whole number from 1 to 100 counts as blank.
    void setWidth(const std::string& text);

    const std::string& label() const { return label_; }
    std::optional<int> colour() const { return colour_; }
    const std::string& width() const { return width_; }

    EntryStyle style() const;

    // The entry texts with the fields written in. A blank name keeps a label typed into the
    // expression itself ("f(x)=x^2").
    std::string functionText(const std::string& expression) const;
    std::string parametricText(const std::string& text) const;
    std::string figureText(const std::string& text) const;

    ChangeNotifier changed;

private:
    std::string prefixedText(const std::string& text, bool parametric) const;

    std::string label_;
    std::optional<int> colour_;
    std::string width_;
};

} // namespace mivaro
