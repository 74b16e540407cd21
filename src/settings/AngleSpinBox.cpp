/*
 * A spin box whose line edit passes its edits on as textEdited and whose steps become
 * stepRequested signals, leaving what a step writes to the listener.
 */
#include "settings/AngleSpinBox.h"

#include <QLineEdit>

namespace mivaro {

AngleSpinBox::AngleSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    connect(lineEdit(), &QLineEdit::textEdited, this, &AngleSpinBox::textEdited);
}

void AngleSpinBox::setText(const QString& text) {
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

// A step of 3, e.g. from a fast wheel, emits three signals of +1.
void AngleSpinBox::stepBy(int steps) {
    const int direction = steps < 0 ? -1 : 1;
    for (int i = 0; i < std::abs(steps); ++i)
        emit stepRequested(direction);
}

QAbstractSpinBox::StepEnabled AngleSpinBox::stepEnabled() const {
    return isEnabled() ? StepUpEnabled | StepDownEnabled : StepNone;
}

} // namespace mivaro
