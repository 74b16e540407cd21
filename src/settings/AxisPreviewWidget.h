#pragma once

#include "settings/AdvancedSettings.h"

#include <QWidget>

namespace mivaro {

// The 80 x 80 preview of the two axis directions in "高级设置".
class AxisPreviewWidget final : public QWidget {
    Q_OBJECT
public:
    explicit AxisPreviewWidget(QWidget* parent = nullptr);

    void showAxes(const AxisPreview& axes);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AxisPreview axes_;
};

} // namespace mivaro
