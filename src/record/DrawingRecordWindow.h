#pragma once

#include "platform/ToolWindow.h"

#include <cstddef>

namespace mivaro {

struct WindowContext;

// "绘图记录": the grids of the drawing record, the variables and the Tavel data.
class DrawingRecordWindow final : public ToolWindow {
    Q_OBJECT
public:
    DrawingRecordWindow(WindowContext& context, QWidget* owner);

    // The steps of RefreshWindows for this window's three grids, in the order they run.
    void refreshVariables();
    void refreshTavel();
    void refreshRecord();
    // A Draw changed entry `number` (it gave a parametric entry its default range or step).
    void showEntry(std::size_t number);

private:
    WindowContext& context_;
};

} // namespace mivaro
