/*
 * Keeps the advanced settings form as text, seeded from the document's settings by the constructor
 * and edited through selectTransform, editAngle, selectUnit and spin. preview and the enable
 * queries only read the form. confirm runs the parameter-name check and the parallel-axes check,
 * and only when both pass does writeDocument parse each box into the document, call the hooks and
 * flag the application state. Angles are typed in the chosen unit, but the document always
 * receives them in degrees, brought into [0, 360).
 */
#include "settings/AdvancedSettings.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "expression/VariableName.h"
#include "platform/Dialogs.h"
#include "render/CoordinateMapper.h"
#include "settings/BoxNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace mivaro {
namespace {

// Two pi radians: where the radian spinner wraps, and the span angleInDegrees reduces a radian
// angle into.
constexpr double FullTurn = 2 * Pi;
// Half the diagonal of the preview, so a line through its centre reaches the corners.
constexpr double PreviewHalfLength = 56.56854;
// 80 / 2 is integer division, exact here, so the centre is 40 pixels on both axes.
constexpr double PreviewCentre = AdvancedSettings::PreviewSize / 2;

// Turns the int axis of the public methods into an array index with no range check, so callers
// must pass 0 or 1.
std::size_t Index(int axis) {
    return static_cast<std::size_t>(axis);
}

// Into [0, 360). fmod is exact, so even a huge angle lands inside the turn.
double NormaliseAngle(double degrees) {
    // Angles already inside the turn, allowing Tolerance below 0, come back unchanged. For the
    // rest, -90 gives fmod -90 and then 270, and 720 gives 0.
    if (degrees < 360 - Tolerance && degrees >= -Tolerance)
        return degrees;
    double turned = std::fmod(degrees, 360.0);
    if (turned < 0)
        turned += 360.0;
    // A tiny negative remainder such as -1e-17 rounds to exactly 360.0 when 360 is added, so that
    // case maps to 0 to keep the result below 360.
    return turned >= 360.0 ? 0.0 : turned;
}

// Each end is truncated to whole preview pixels by TruncateToPixel.
PreviewLine Line(double x1, double y1, double x2, double y2) {
    return {TruncateToPixel(x1), TruncateToPixel(y1), TruncateToPixel(x2), TruncateToPixel(y2)};
}

} // namespace

// The form's unit stays at its Degrees default, which matches the stored angles because the
// document keeps them in degrees.
AdvancedSettings::AdvancedSettings(Document& document, ApplicationState& state, Dialogs& dialogs,
                                   AdvancedSettingsHooks hooks)
    : document_(document), state_(state), dialogs_(dialogs), hooks_(std::move(hooks)) {
    const DocumentSettings& settings = document.settings;
    const auto [xAngle, yAngle] = settings.axisAngle;
    // Both angles near zero give None. Angles that differ give Skew, e.g. {30, 60}. Equal nonzero
    // angles give Rotation, e.g. {30, 30}, and both boxes show the x angle.
    if (std::abs(xAngle) <= Tolerance && std::abs(yAngle) <= Tolerance) {
        form_.transform = AxisTransform::None;
        form_.angle = {"0", "0"};
    } else if (std::abs(xAngle - yAngle) > Tolerance) {
        form_.transform = AxisTransform::Skew;
        form_.angle = {BoxText(xAngle), BoxText(yAngle)};
    } else {
        form_.transform = AxisTransform::Rotation;
        form_.angle = {BoxText(xAngle), BoxText(xAngle)};
    }
    for (std::size_t axis = 0; axis < 2; ++axis) {
        form_.unitSize[axis] = BoxText(settings.unitSize[axis]);
        form_.drawAxis[axis] = settings.drawAxis[axis];
        form_.tickSpan[axis] = BoxText(settings.tickSpan[axis]);
        form_.labelSpan[axis] = BoxText(settings.labelSpan[axis]);
        form_.drawArrow[axis] = settings.drawArrow[axis];
        form_.origin[axis] = BoxText(settings.origin[axis]);
    }
    for (std::size_t side = 0; side < 4; ++side)
        form_.margins[side] = BoxText(settings.margins[side]);
    form_.axisSize = BoxText(settings.sizes[AxisSize]);
    form_.parameterName = settings.parameterName;
    // A snapshot taken at the opening: ticking a draw box later does not change what
    // axisControlsEnabled reports.
    axisControlsEnabled_ = settings.drawAxis;
}

// The x box serves both rotation and skew. The y box is enabled only for skew, because under
// rotation editAngle keeps it a copy of x.
bool AdvancedSettings::angleBoxEnabled(int axis) const {
    return axis == 0 ? form_.transform != AxisTransform::None
                     : form_.transform == AxisTransform::Skew;
}

bool AdvancedSettings::unitEnabled() const {
    return form_.transform != AxisTransform::None;
}

bool AdvancedSettings::axisControlsEnabled(int axis) const {
    return axisControlsEnabled_[Index(axis)];
}

void AdvancedSettings::selectTransform(AxisTransform transform) {
    form_.transform = transform;
}

void AdvancedSettings::editAngle(int axis, std::string text) {
    // Under rotation the y copy is made first, because the move below empties `text`.
    if (axis == 0 && form_.transform == AxisTransform::Rotation)
        form_.angle[1] = text;
    form_.angle[Index(axis)] = std::move(text);
}

void AdvancedSettings::selectUnit(AngleUnit unit) {
    form_.unit = unit;
}

// In degrees a typed 500 clamps to 359 before the step, and 359 up stays at 359. In radians a step
// adds pi/180: 0 stepped down gives about -0.01745, which is below -Tolerance and becomes
// LargestRadianText. A value reaching two pi becomes "0".
void AdvancedSettings::spin(int axis, int direction) {
    const std::string& text = form_.angle[Index(axis)];
    if (form_.unit == AngleUnit::Degrees) {
        const int degrees = std::clamp(BoxInteger(text), 0, 359);
        editAngle(axis, BoxText(std::clamp(degrees + direction, 0, 359)));
        return;
    }
    const double radians = BoxNumber(text) + direction * Pi / 180;
    if (radians >= FullTurn - Tolerance)
        editAngle(axis, "0");
    else if (radians < -Tolerance)
        editAngle(axis, LargestRadianText);
    else
        editAngle(axis, BoxText(radians));
}

double AdvancedSettings::angleUsed(double typed) const {
    if (form_.unit == AngleUnit::Degrees)
        return NormaliseAngle(typed);
    return DegreesToRadians(NormaliseAngle(typed * 180 / Pi));
}

double AdvancedSettings::angleInRadians(int axis) const {
    const double number = BoxNumber(form_.angle[Index(axis)]);
    return form_.unit == AngleUnit::Radians ? number : DegreesToRadians(number);
}

double AdvancedSettings::angleInDegrees(int axis) const {
    const double number = BoxNumber(form_.angle[Index(axis)]);
    if (form_.unit == AngleUnit::Degrees)
        return number;
    // Within one turn first: a huge angle in radians would overflow to infinity in degrees.
    const double degrees = std::fmod(number, FullTurn) * 180 / Pi;
    // fmod of an infinite or NaN input gives NaN, and such an angle is stored as 0.
    return std::isfinite(degrees) ? degrees : 0.0;
}

// With None both angles are 0: the x line runs from (-16, 40) to (96, 40) after truncation, and
// the y line runs vertically through x = 40. Screen y grows downward, so the signs turn a positive
// x angle counterclockwise.
AxisPreview AdvancedSettings::preview() const {
    double a = 0, b = 0;
    if (form_.transform != AxisTransform::None) {
        a = angleInRadians(0);
        b = form_.transform == AxisTransform::Rotation ? a : angleInRadians(1);
    }
    const double c = PreviewCentre, l = PreviewHalfLength;
    return {
        Line(c - l * std::cos(a), c + l * std::sin(a), c + l * std::cos(a), c - l * std::sin(a)),
        Line(c - l * std::sin(b), c - l * std::cos(b), c + l * std::sin(b), c + l * std::cos(b))};
}

// The x direction is (cos a, sin a) and the y direction is (-sin b, cos b), so their cross product
// is cos(a - b). The axes are parallel when the angles differ by 90 or 270, e.g. x 30 and y 120.
// Rotation gives equal angles, so only skew is checked.
bool AdvancedSettings::skewAxesCoincide() const {
    if (form_.transform != AxisTransform::Skew)
        return false;
    const double difference = BoxNumber(form_.angle[0]) - BoxNumber(form_.angle[1]);
    const double radians =
        form_.unit == AngleUnit::Radians ? difference : DegreesToRadians(difference);
    return std::abs(std::cos(radians)) <= Tolerance;
}

// The checks run in order. The first that fails shows its single warning and returns before
// writeDocument, so the document is left as it was.
bool AdvancedSettings::confirm() {
    if (!IsValidVariableName(form_.parameterName, true, document_)) {
        dialogs_.showMessage(dialogs_.translate("AdvancedSettings", "主变量名非法！"),
                             dialogs_.translate("AdvancedSettings", "错误"), MessageButtons::Ok,
                             MessageIcon::Warning);
        return false;
    }
    if (skewAxesCoincide()) {
        dialogs_.showMessage(dialogs_.translate("AdvancedSettings", "非法的旋转角度设置。"),
                             dialogs_.translate("AdvancedSettings", "警告"), MessageButtons::Ok,
                             MessageIcon::Warning);
        return false;
    }
    writeDocument();
    return true;
}

void AdvancedSettings::writeDocument() {
    DocumentSettings& settings = document_.settings;
    // Taken before any field is overwritten, so the loop at the end can compare old and new
    // angles.
    const std::array<double, 2> previousAngles = settings.axisAngle;

    for (std::size_t axis = 0; axis < 2; ++axis)
        settings.unitSize[axis] = BoxInteger(form_.unitSize[axis]);
    switch (form_.transform) {
    case AxisTransform::None:
        settings.axisAngle = {0.0, 0.0};
        break;
    case AxisTransform::Rotation:
        settings.axisAngle = {angleInDegrees(0), angleInDegrees(0)};
        break;
    case AxisTransform::Skew:
        settings.axisAngle = {angleInDegrees(0), angleInDegrees(1)};
        break;
    }
    // Degree boxes can hold any value, e.g. -30 becomes 330. Radian angles come out of
    // angleInDegrees within (-360, 360) degrees.
    for (double& angle : settings.axisAngle)
        angle = NormaliseAngle(angle);
    for (std::size_t axis = 0; axis < 2; ++axis) {
        settings.drawAxis[axis] = form_.drawAxis[axis];
        settings.tickSpan[axis] = BoxNumber(form_.tickSpan[axis]);
        settings.labelSpan[axis] = BoxInteger(form_.labelSpan[axis]);
        settings.drawArrow[axis] = form_.drawArrow[axis];
    }
    for (std::size_t side = 0; side < 4; ++side)
        settings.margins[side] = BoxInteger(form_.margins[side]);
    for (std::size_t axis = 0; axis < 2; ++axis)
        settings.origin[axis] = BoxNumber(form_.origin[axis]);
    settings.sizes[AxisSize] = BoxInteger(form_.axisSize);
    // The hook is called only when it is set, and it receives the thickness already stored.
    if (hooks_.axisSizeChanged)
        hooks_.axisSizeChanged(settings.sizes[AxisSize]);
    settings.parameterName = form_.parameterName;
    // The sample range depends on the new angles, margins and origin.
    if (hooks_.updateSampleRange)
        hooks_.updateSampleRange();
    // Set on every confirm, even when no value differs.
    state_.documentModified = true;
    // transformChanged is only ever set here, never cleared. The comparison is made after
    // normalising, so typing 360 over a stored 0 does not count as a change.
    for (std::size_t axis = 0; axis < 2; ++axis)
        if (std::abs(settings.axisAngle[axis] - previousAngles[axis]) > Tolerance)
            state_.transformChanged = true;
}

} // namespace mivaro
