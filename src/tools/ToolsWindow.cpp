#include "tools/ToolsWindow.h"

#include "platform/WindowContext.h"
#include "tools/ToolIcons.h"
#include "tools/ToolSelection.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace mivaro {
namespace {

// Caption and hint of each button, by tool value.
constexpr const char* Captions[ToolCount] = {
    QT_TRANSLATE_NOOP("mivaro::ToolsWindow", "铅笔"),
    QT_TRANSLATE_NOOP("mivaro::ToolsWindow", "橡皮"),
    QT_TRANSLATE_NOOP("mivaro::ToolsWindow", "填充"),
    QT_TRANSLATE_NOOP("mivaro::ToolsWindow", "取色"),
    QT_TRANSLATE_NOOP("mivaro::ToolsWindow", "刷子"),
    QT_TRANSLATE_NOOP("mivaro::ToolsWindow", "插入文字"),
    QT_TRANSLATE_NOOP("mivaro::ToolsWindow", "添加函数"),
    QT_TRANSLATE_NOOP("mivaro::ToolsWindow", "添加图形"),
    QT_TRANSLATE_NOOP("mivaro::ToolsWindow", "添加参数方程"),
    QT_TRANSLATE_NOOP("mivaro::ToolsWindow", "添加图片"),
};

} // namespace

ToolsWindow::ToolsWindow(WindowContext& context, QWidget* owner)
    : ToolWindow(tr("工具"), owner), context_(context), group_(new QActionGroup(this)) {
    auto* picture = new QLabel(this);
    picture->setPixmap(ToolWindowPicture());
    picture->setFixedSize(80, 48);

    auto* toolbar = new QToolBar(this);
    toolbar->setOrientation(Qt::Vertical);
    toolbar->setIconSize(QSize(24, 24));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    group_->setExclusive(true);
    for (int value = 0; value < ToolCount; ++value) {
        const auto tool = static_cast<ToolKind>(value);
        const QString caption = tr(Captions[value]);
        QAction* button = toolbar->addAction(ToolIcon(tool), caption);
        button->setToolTip(caption);
        button->setStatusTip(caption);
        button->setCheckable(true);
        group_->addAction(button);
        connect(button, &QAction::triggered, this, [this, tool] { choose(tool); });
        // A toolbar keeps its buttons out of the Tab order; here they are the whole window.
        toolbar->widgetForAction(button)->setFocusPolicy(Qt::TabFocus);
        buttons_[std::size_t(value)] = button;
    }
    // The brush has no behaviour; its button stays hidden and keeps its index.
    buttons_[std::size_t(ToolKind::Brush)]->setVisible(false);
    showTool(context_.state.currentTool);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(toolbar, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void ToolsWindow::showTool(ToolKind tool) {
    buttons_[std::size_t(tool)]->setChecked(true);
}

void ToolsWindow::choose(ToolKind tool) {
    // Only the tool changes: a stroke or placement in progress goes on.
    context_.state.currentTool = tool;
    if (toolChosen_)
        toolChosen_(tool);
}

} // namespace mivaro
