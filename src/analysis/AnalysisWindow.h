// The tool window "分析结果": a table of kind, entry, x and y of what the analysis menu found,
// the integral's value and error, copy to the clipboard and "添加到绘图". It only shows
// AnalysisResults and hands the clicks back.
#pragma once

#include "platform/ToolWindow.h"

#include <QStringList>

class QLabel;
class QTableWidget;

namespace mivaro {

class AnalysisResults;

class AnalysisWindow final : public ToolWindow {
    Q_OBJECT
public:
    explicit AnalysisWindow(QWidget* owner);

    void showResults(const AnalysisResults& results);
    // The kind column's names, in the order of ResultKind.
    static QStringList kindNames();

signals:
    void rowChosen(int row);
    void copyRequested();
    void addToDrawingRequested();

private:
    QTableWidget* table_;
    QLabel* summary_;
};

} // namespace mivaro
