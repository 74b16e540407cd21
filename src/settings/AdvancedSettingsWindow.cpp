/*
 * Binds the designer-made dialog to an AdvancedSettings that owns the form state. The transform
 * radios, angle boxes and unit list write into that form as soon as the user acts, and
 * showTransform then redraws the radios, angles, enabled states and preview from it. The plain
 * boxes and checkboxes are read back only by readForm when OK is pressed, and the dialog is
 * accepted only when AdvancedSettings::confirm succeeds.
 */
#include "settings/AdvancedSettingsWindow.h"

#include "platform/NumberBoxMark.h"
#include "platform/WindowContext.h"
#include "ui_AdvancedSettingsWindow.h"

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

namespace mivaro {
namespace {

// Converts in both directions between std::string and QString; the QLineEdit overload reads the
// box's current text.
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

std::string Text(const QLineEdit* box) {
    return box->text().toStdString();
}

} // namespace

// settings_ is built from the context before the body runs. setupUi must come before showForm,
// because showForm writes into the widgets that setupUi creates.
AdvancedSettingsWindow::AdvancedSettingsWindow(WindowContext& context, AdvancedSettingsHooks hooks,
                                               QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::AdvancedSettingsWindow>()),
      settings_(context.document, context.state, context.dialogs, std::move(hooks)) {
    ui_->setupUi(this);
    showForm();

    const std::pair<QRadioButton*, AxisTransform> radios[] = {
        {ui_->noTransform, AxisTransform::None},
        {ui_->rotation, AxisTransform::Rotation},
        {ui_->skew, AxisTransform::Skew}};
    for (const auto& [radio, transform] : radios)
        connect(radio, &QRadioButton::clicked, this, [this, transform = transform] {
            settings_.selectTransform(transform);
            showTransform();
        });
    const std::pair<AngleSpinBox*, int> angleBoxes[] = {{ui_->xAngle, 0}, {ui_->yAngle, 1}};
    for (const auto& [box, axis] : angleBoxes) {
        // textEdited fires only for the user's typing, not for AngleSpinBox::setText in
        // showTransform, so redrawing does not loop back here. Under rotation, editing x also
        // refreshes the y box.
        connect(box, &AngleSpinBox::textEdited, this, [this, axis = axis](const QString& text) {
            settings_.editAngle(axis, text.toStdString());
            showTransform();
        });
        connect(box, &AngleSpinBox::stepRequested, this, [this, axis = axis](int direction) {
            settings_.spin(axis, direction);
            showTransform();
        });
    }
    // activated fires only on the user's choice, not on setCurrentIndex in showTransform. Index 1
    // means radians, the same mapping showTransform uses.
    connect(ui_->angleUnit, &QComboBox::activated, this, [this](int index) {
        settings_.selectUnit(index == 1 ? AngleUnit::Radians : AngleUnit::Degrees);
        showTransform();
    });
    connect(ui_->ok, &QPushButton::clicked, this, &AdvancedSettingsWindow::confirm);
    connect(ui_->cancel, &QPushButton::clicked, this, &QDialog::reject);
    ui_->ok->setDefault(true);
    // Each numeric box goes through MarkNumberBox; the parameter name box is left out because it
    // holds text.
    for (QLineEdit* box :
         {ui_->unitSizeX, ui_->unitSizeY, ui_->marginLeft, ui_->marginRight, ui_->marginTop,
          ui_->marginBottom, ui_->xTickSpan, ui_->yTickSpan, ui_->xLabelSpan, ui_->yLabelSpan,
          ui_->originX, ui_->originY, ui_->axisSize})
        MarkNumberBox(*box);
    // The angle boxes' text lives in the spin box's own line edit. What an angle is stored as
    // depends on the unit, so a new unit shows the boxes again.
    std::vector<std::function<void()>> showAngles;
    // An angle spin box without a child line edit is skipped. The callback makes an angle follow
    // angleUsed in whatever unit is current when it runs.
    for (AngleSpinBox* angle : {ui_->xAngle, ui_->yAngle})
        if (auto* box = angle->findChild<QLineEdit*>())
            showAngles.push_back(
                MarkNumberBox(*box, [this](double typed) { return settings_.angleUsed(typed); }));
    // Qt calls slots in connection order, so the earlier handler has already applied selectUnit
    // when these run, and angleUsed sees the new unit.
    connect(ui_->angleUnit, &QComboBox::activated, this, [showAngles] {
        for (const std::function<void()>& show : showAngles)
            show();
    });
}

AdvancedSettingsWindow::~AdvancedSettingsWindow() = default;

// Pointers to the form's strings let one loop fill every box. The tick, label and arrow controls
// take their enabled state once here, and nothing in this window changes it later.
void AdvancedSettingsWindow::showForm() {
    const AdvancedSettingsForm& form = settings_.form();
    const std::pair<QLineEdit*, const std::string*> boxes[] = {
        {ui_->unitSizeX, &form.unitSize[0]},   {ui_->unitSizeY, &form.unitSize[1]},
        {ui_->marginLeft, &form.margins[0]},   {ui_->marginRight, &form.margins[1]},
        {ui_->marginTop, &form.margins[2]},    {ui_->marginBottom, &form.margins[3]},
        {ui_->xTickSpan, &form.tickSpan[0]},   {ui_->yTickSpan, &form.tickSpan[1]},
        {ui_->xLabelSpan, &form.labelSpan[0]}, {ui_->yLabelSpan, &form.labelSpan[1]},
        {ui_->originX, &form.origin[0]},       {ui_->originY, &form.origin[1]},
        {ui_->axisSize, &form.axisSize},       {ui_->parameterName, &form.parameterName}};
    for (const auto& [box, text] : boxes)
        box->setText(Text(*text));
    ui_->drawXAxis->setChecked(form.drawAxis[0]);
    ui_->drawYAxis->setChecked(form.drawAxis[1]);
    ui_->xArrow->setChecked(form.drawArrow[0]);
    ui_->yArrow->setChecked(form.drawArrow[1]);
    const std::array<std::array<QWidget*, 3>, 2> axisControls = {
        {{ui_->xTickSpan, ui_->xLabelSpan, ui_->xArrow},
         {ui_->yTickSpan, ui_->yLabelSpan, ui_->yArrow}}};
    for (int axis = 0; axis < 2; ++axis)
        for (QWidget* control : axisControls[std::size_t(axis)])
            control->setEnabled(settings_.axisControlsEnabled(axis));
    showTransform();
}

// Every transform control is set from the form. AngleSpinBox::setText skips equal text, so the box
// the user is typing in keeps its caret.
void AdvancedSettingsWindow::showTransform() {
    const AdvancedSettingsForm& form = settings_.form();
    ui_->noTransform->setChecked(form.transform == AxisTransform::None);
    ui_->rotation->setChecked(form.transform == AxisTransform::Rotation);
    ui_->skew->setChecked(form.transform == AxisTransform::Skew);
    ui_->xAngle->setText(Text(form.angle[0]));
    ui_->yAngle->setText(Text(form.angle[1]));
    ui_->xAngle->setEnabled(settings_.angleBoxEnabled(0));
    ui_->yAngle->setEnabled(settings_.angleBoxEnabled(1));
    // Setting the index programmatically does not emit activated, so this cannot re-enter the unit
    // handlers.
    ui_->angleUnit->setCurrentIndex(form.unit == AngleUnit::Radians ? 1 : 0);
    ui_->angleUnit->setEnabled(settings_.unitEnabled());
    ui_->preview->showAxes(settings_.preview());
}

// The transform, unit and angles are not read here; the signal handlers already keep them current
// in the form.
void AdvancedSettingsWindow::readForm() {
    AdvancedSettingsForm& form = settings_.form();
    form.unitSize = {Text(ui_->unitSizeX), Text(ui_->unitSizeY)};
    form.margins = {Text(ui_->marginLeft), Text(ui_->marginRight), Text(ui_->marginTop),
                    Text(ui_->marginBottom)};
    form.drawAxis = {ui_->drawXAxis->isChecked(), ui_->drawYAxis->isChecked()};
    form.tickSpan = {Text(ui_->xTickSpan), Text(ui_->yTickSpan)};
    form.labelSpan = {Text(ui_->xLabelSpan), Text(ui_->yLabelSpan)};
    form.drawArrow = {ui_->xArrow->isChecked(), ui_->yArrow->isChecked()};
    form.origin = {Text(ui_->originX), Text(ui_->originY)};
    form.axisSize = Text(ui_->axisSize);
    form.parameterName = Text(ui_->parameterName);
}

// The boxes are read first so the checks see what is typed. On failure the dialog stays open with
// the user's text intact.
void AdvancedSettingsWindow::confirm() {
    readForm();
    if (settings_.confirm())
        accept();
}

} // namespace mivaro
