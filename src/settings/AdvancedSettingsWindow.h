#pragma once

#include "settings/AdvancedSettings.h"

#include <QDialog>
#include <memory>

namespace Ui {
class AdvancedSettingsWindow;
}

namespace mivaro {

struct WindowContext;

// "高级设置": the axis transform, unit sizes, margins, ticks, labels, arrows, origin, axis
// thickness and parameter name. Made afresh at each opening and run modally; the rules live in
// AdvancedSettings, this window shows them and forwards the user's edits.
class AdvancedSettingsWindow final : public QDialog {
    Q_OBJECT
public:
    AdvancedSettingsWindow(WindowContext& context, AdvancedSettingsHooks hooks,
                           QWidget* parent = nullptr);
    ~AdvancedSettingsWindow() override;

    AdvancedSettings& settings() { return settings_; }

private:
    void showForm();
    // The transform's radios, angle boxes, unit and preview, which change together.
    void showTransform();
    void readForm();
    void confirm();

    std::unique_ptr<Ui::AdvancedSettingsWindow> ui_;
    AdvancedSettings settings_;
};

} // namespace mivaro
