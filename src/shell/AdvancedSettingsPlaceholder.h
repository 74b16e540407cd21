#pragma once

#include <QDialog>

namespace mivaro {

// "高级设置" until the settings windows bring the real one: an empty window with 确定 and 取消,
// so that the drawing record window's "参数设置" already opens it the modal way.
class AdvancedSettingsPlaceholder final : public QDialog {
    Q_OBJECT
public:
    explicit AdvancedSettingsPlaceholder(QWidget* owner = nullptr);
};

} // namespace mivaro
