/*
 * Builds the results tool window: a read-only four-column table, a summary line, and Copy and Add
 * buttons whose clicks go back out as signals. showResults rebuilds the whole table from an
 * AnalysisResults each time it is called. The controller owns the results and reacts to rowChosen,
 * copyRequested and addToDrawingRequested.
 */
#include "analysis/AnalysisWindow.h"

#include "analysis/AnalysisResults.h"
#include "document/NumberText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivaro {

AnalysisWindow::AnalysisWindow(QWidget* owner)
    : ToolWindow(tr("分析结果"), owner), table_(new QTableWidget(0, 4, this)),
      summary_(new QLabel(this)) {
    table_->setHorizontalHeaderLabels({tr("类型"), tr("函数"), tr("x"), tr("y")});
    table_->setAccessibleName(windowTitle());
    // Cells cannot be edited and a click selects the whole row, because the table only mirrors the
    // results.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* copy = new QPushButton(tr("复制"), this);
    auto* add = new QPushButton(tr("添加到绘图"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(add);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(summary_);
    layout->addLayout(buttons);
    resize(420, 300);
    // Only the row index is forwarded. The controller checks it against its own rows before using
    // it.
    connect(table_, &QTableWidget::cellClicked, this,
            [this](int row, int) { emit rowChosen(row); });
    connect(copy, &QPushButton::clicked, this, &AnalysisWindow::copyRequested);
    connect(add, &QPushButton::clicked, this, &AnalysisWindow::addToDrawingRequested);
}

QStringList AnalysisWindow::kindNames() {
    // Both this table and the clipboard text index these names by ResultKind's value, so the order
    // must stay Root, Minimum, Maximum, Intersection.
    return {tr("零点"), tr("极小值"), tr("极大值"), tr("交点")};
}

void AnalysisWindow::showResults(const AnalysisResults& results) {
    const QStringList kinds = kindNames();
    const std::vector<AnalysisRow>& rows = results.rows();
    // Setting the row count drops rows left over from a longer earlier result.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const AnalysisRow& row = rows[static_cast<std::size_t>(i)];
        // Intersection rows name both curves; other rows show just the entry number.
        const QString entry = row.otherEntry > 0 ? tr("%1 与 %2").arg(row.entry).arg(row.otherEntry)
                                                 : QString::number(row.entry);
        // value() returns an empty string for an index past the list, so an unknown kind leaves
        // the cell blank.
        const QString texts[] = {kinds.value(static_cast<int>(row.kind)), entry,
                                 QString::fromStdString(FormatRoundTrip(row.point.x)),
                                 QString::fromStdString(FormatRoundTrip(row.point.y))};
        for (int column = 0; column < 4; ++column)
            table_->setItem(i, column, new QTableWidgetItem(texts[column]));
    }
    table_->resizeColumnsToContents();
    // The integral summary takes the place of the row count. showIntegral clears the rows, so the
    // table is then empty.
    if (const std::optional<IntegralRow>& integral = results.integral()) {
        const QString value = QString::fromStdString(FormatRoundTrip(integral->result.value));
        const QString error = QString::fromStdString(FormatRoundTrip(integral->result.error));
        const QString from = QString::fromStdString(FormatNumber(integral->from));
        const QString to = QString::fromStdString(FormatNumber(integral->to));
        // When the integral did not converge, the value and error estimate are still shown, with a
        // warning that they are unreliable.
        summary_->setText(
            integral->result.converged
                ? tr("函数 %1 从 %2 到 %3 的积分：%4（误差估计 %5）")
                      .arg(integral->entry)
                      .arg(from, to, value, error)
                : tr("函数 %1 从 %2 到 %3 的积分未收敛：%4（误差估计 %5），结果不可靠。")
                      .arg(integral->entry)
                      .arg(from, to, value, error));
    } else {
        // Without an integral, the line gives the number of rows, or says nothing was found.
        summary_->setText(rows.empty() ? tr("没有找到。") : tr("共 %1 个。").arg(rows.size()));
    }
}

} // namespace mivaro
