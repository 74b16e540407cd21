#pragma once

#include "platform/ToolWindow.h"
#include "settings/GeneralOptions.h"

#include <functional>
#include <memory>

namespace Ui {
class GeneralOptionsWindow;
}

namespace mivaro {

struct WindowContext;

// "常规选项": pen and axis sizes, axis labels with their fonts, the redraw and axis switches.
// The rules live in GeneralOptions; this window shows them and forwards the user's edits.
class GeneralOptionsWindow final : public ToolWindow {
    Q_OBJECT
public:
    GeneralOptionsWindow(WindowContext& context, QWidget* owner);
    ~GeneralOptionsWindow() override;

    // Shows the document's sizes, labels, fonts and switches (a step of RefreshWindows).
    void refresh();
    // "高级" runs this; the shell opens the advanced settings with it.
    void setAdvancedSettingsOpener(std::function<void()> open) {
        openAdvancedSettings_ = std::move(open);
    }
    // The advanced settings changed the axis thickness.
    void showAxisSize(int size);
    GeneralOptions& rules() { return options_; }

private:
    void showDocument();

    std::unique_ptr<Ui::GeneralOptionsWindow> ui_;
    GeneralOptions options_;
    std::function<void()> openAdvancedSettings_;
};

} // namespace mivaro
