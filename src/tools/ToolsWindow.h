#pragma once

#include "document/ApplicationState.h"
#include "platform/ToolWindow.h"

#include <array>
#include <functional>

class QAction;
class QActionGroup;

namespace mivaro {

struct WindowContext;

// "工具": a picture and the vertical toolbar of ten exclusive buttons that chooses the tool the
// canvas handlers use. The "刷子" button is hidden but keeps its index, so the button index is
// the tool's value.
class ToolsWindow final : public ToolWindow {
    Q_OBJECT
public:
    ToolsWindow(WindowContext& context, QWidget* owner);

    // Runs after a button set the current tool (the design window turns to its page).
    void setToolChosen(std::function<void(ToolKind)> toolChosen) {
        toolChosen_ = std::move(toolChosen);
    }
    // Shows `tool`'s button pressed without choosing anything.
    void showTool(ToolKind tool);

    QAction& toolButton(ToolKind tool) { return *buttons_[std::size_t(tool)]; }

private:
    void choose(ToolKind tool);

    WindowContext& context_;
    QActionGroup* group_;
    std::array<QAction*, 10> buttons_{};
    std::function<void(ToolKind)> toolChosen_;
};

} // namespace mivaro
