#pragma once

#include <array>
#include <functional>
#include <string>

namespace mivaro {

class Dialogs;
struct ApplicationState;
struct Document;

enum class AxisTransform { None, Rotation, Skew };
enum class AngleUnit { Degrees, Radians };

// What the controls of "高级设置" hold, as the user typed it. Index 0 is the x axis, 1 the y axis;
// the margins are left, right, top, bottom.
struct AdvancedSettingsForm {
    AxisTransform transform = AxisTransform::None;
    AngleUnit unit = AngleUnit::Degrees;
    std::array<std::string, 2> angle;
    std::array<std::string, 2> unitSize;
    std::array<std::string, 4> margins;
    std::array<bool, 2> drawAxis{};
    std::array<std::string, 2> tickSpan;
    std::array<std::string, 2> labelSpan;
    std::array<bool, 2> drawArrow{};
    std::array<std::string, 2> origin;
    std::string axisSize;
    std::string parameterName;
};

// A line of the axis preview, in the preview's pixels.
struct PreviewLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const PreviewLine&) const = default;
};

struct AxisPreview {
    PreviewLine xAxis;
    PreviewLine yAxis;
};

// What confirming the advanced settings changes outside the document.
struct AdvancedSettingsHooks {
    // Recomputes the renderer's sample range from the new settings.
    std::function<void()> updateSampleRange;
    // The general options window shows the new axis thickness, when it is shown.
    std::function<void(int axisSize)> axisSizeChanged;
};

// The rules of "高级设置": the form starts from the document and reaches it only through a
// confirm that passes both checks. Made afresh at each opening of the window.
class AdvancedSettings {
public:
    static constexpr int PreviewSize = 80;
    // 359 degrees in radians with the program's pi: where the radian spinner wraps to below 0.
    static constexpr const char* LargestRadianText = "6.265732014480555";

    AdvancedSettings(Document& document, ApplicationState& state, Dialogs& dialogs,
                     AdvancedSettingsHooks hooks);

    AdvancedSettingsForm& form() { return form_; }
    const AdvancedSettingsForm& form() const { return form_; }

    bool angleBoxEnabled(int axis) const;
    bool unitEnabled() const;
    // An axis's tick span, label span and arrow, as its draw setting was at the opening.
    bool axisControlsEnabled(int axis) const;

    void selectTransform(AxisTransform transform);
    // With a rotation the y box follows the x box.
    void editAngle(int axis, std::string text);
    void selectUnit(AngleUnit unit);
    // The angle that confirming stores for `typed` in the chosen unit, in that unit: brought
    // into one turn.
    double angleUsed(double typed) const;
    // A spinner button on an angle box: +1 up, -1 down. Degrees step by 1 within 0..359;
    // radians step by one degree and wrap around the full turn.
    void spin(int axis, int direction);

    AxisPreview preview() const;

    // "确定": checks the parameter name and the skew, then writes the form into the document.
    // False, with a message shown and nothing changed, when a check fails.
    bool confirm();

private:
    double angleInRadians(int axis) const;
    double angleInDegrees(int axis) const;
    bool skewAxesCoincide() const;
    void writeDocument();

    Document& document_;
    ApplicationState& state_;
    Dialogs& dialogs_;
    AdvancedSettingsHooks hooks_;
    AdvancedSettingsForm form_;
    std::array<bool, 2> axisControlsEnabled_{};
};

} // namespace mivaro
