#pragma once

#include <QAbstractSpinBox>

namespace mivaro {

// An angle box with spinner buttons whose text is free: what a step writes is decided by the
// advanced settings' rules (integer degrees, or radians that wrap), not by the box.
class AngleSpinBox final : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit AngleSpinBox(QWidget* parent = nullptr);

    // Shows `text` without signalling an edit.
    void setText(const QString& text);
    void stepBy(int steps) override;

signals:
    void textEdited(const QString& text);
    // A spinner button, an arrow key or the wheel: +1 up, -1 down, per step.
    void stepRequested(int direction);

protected:
    StepEnabled stepEnabled() const override;
};

} // namespace mivaro
