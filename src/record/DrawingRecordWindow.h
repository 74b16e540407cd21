#pragma once

#include "platform/Gb18030Codec.h"
#include "platform/ToolWindow.h"
#include "record/DrawingRecordGrids.h"
#include "record/EntryAppender.h"

#include <cstddef>

class QPoint;
class QPushButton;
class QString;
class QTabWidget;
class QTableView;

namespace mivaro {

class GridModel;
struct WindowContext;

// "绘图记录": the grids of the drawing record, the variables and the Tavel data on three tabs,
// with the buttons "添加", "删除", "绘制图像" and "参数设置". The rules live in
// DrawingRecordGrids; this window only shows them and forwards the user's edits and clicks.
class DrawingRecordWindow final : public ToolWindow, private EntryAppender {
    Q_OBJECT
public:
    enum Tab { RecordTab = 0, VariablesTab = 1, TavelTab = 2 };

    DrawingRecordWindow(WindowContext& context, QWidget* owner);
    ~DrawingRecordWindow() override;

    // The steps of RefreshWindows for this window's three grids, in the order they run.
    void refreshVariables();
    void refreshTavel();
    void refreshRecord();
    // A Draw changed entry `number` (it gave a parametric entry its default range or step).
    void showEntry(std::size_t number);

    // How the design window's pages and the canvas tools add entries: the record grid's rules,
    // and the new line is shown and made current.
    EntryAppender& appender() { return *this; }
    DrawingRecordGrids& grids() { return grids_; }

signals:
    // "参数设置": the advanced settings window is to open modally.
    void advancedSettingsRequested();
    // "绘制图像": Draw, or Redraw when the document erases on redraw.
    void drawRequested();
    void redrawRequested();
    // The current line of the record grid changed, or its findings did: the first finding's
    // message, empty when it has none.
    void findingShown(const QString& message);

private:
    std::size_t AppendEntry(const DrawEntry& entry,
                            const std::optional<TavelTexts>& tavel) override;
    QTableView* createView(GridRules& rules, GridModel& model, const char* name);
    void addClicked();
    void deleteClicked();
    void drawClicked();
    void tabChanged(int tab);
    // The record cell's menu: "改为 …" for each suggestion of its line.
    void recordMenuRequested(const QPoint& position);
    void showCurrentFinding();

    WindowContext& context_;
    Gb18030Codec codec_;
    DrawingRecordGrids grids_;
    GridModel* recordModel_ = nullptr;
    GridModel* variablesModel_ = nullptr;
    GridModel* tavelModel_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTableView* recordView_ = nullptr;
    QTableView* variablesView_ = nullptr;
    QTableView* tavelView_ = nullptr;
    QPushButton* addButton_ = nullptr;
};

} // namespace mivaro
