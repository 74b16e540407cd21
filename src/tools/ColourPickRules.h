#pragma once

#include "tools/ChangeNotifier.h"

#include <optional>
#include <string>

namespace mivaro {

class ChangeLog;
struct ApplicationState;
struct Document;

// The colour-pick page ("取色"): which document colour a pick replaces ("应用于："), the
// "原始颜色：" swatch, and the pick itself.
class ColourPickRules {
public:
    static constexpr int TargetCount = 3; // "前景颜色", "背景颜色", "坐标轴颜色"

    ColourPickRules(Document& document, ApplicationState& state);

    // The user chose item `index` of "应用于：": the swatch shows that document colour.
    void chooseTarget(int index);
    int targetIndex() const { return targetIndex_; }
    int originalColour() const { return originalColour_; }

    // The swatch shows the foreground colour again (window creation, RefreshWindows); the
    // chosen target stays.
    void refresh();

    // A pick of `colour` on the canvas. With the design window shown it replaces the chosen
    // document colour and shows it in the swatch; hidden, it replaces the foreground colour.
    // The document is marked modified. Returns the colour slot replaced, 1 to 3.
    int pick(int colour, bool designWindowShown);

    // Where picks are recorded, so that they can be undone; null: nowhere.
    void setChangeLog(ChangeLog* log) { changeLog_ = log; }

    ChangeNotifier changed;

private:
    Document& document_;
    ApplicationState& state_;
    int targetIndex_ = 0;
    int originalColour_ = 0;
    ChangeLog* changeLog_ = nullptr;
};

// The pointer feedback of the design window: the colour under the pointer ("当前颜色：") and
// its position ("鼠标位置："), shown while the design window is.
class PointerFeedback {
public:
    void show(int colour, int x, int y);

    std::optional<int> colour() const { return colour_; }
    const std::string& position() const { return position_; }

    ChangeNotifier changed;

private:
    std::optional<int> colour_;
    std::string position_ = "*";
};

} // namespace mivaro
