#pragma once

#include "record/GridRules.h"

#include <QAbstractTableModel>
#include <QHash>

namespace mivaro {

// Shows one grid's rules to a QTableView, without keeping any cell: every text is asked from
// the rules when the view paints, so a record of 100,000 entries costs nothing until it is
// seen. A finished cell edit (setData) runs the grid's end-of-edit rules.
class GridModel final : public QAbstractTableModel, private GridListener {
    Q_OBJECT
public:
    // Whether a grid's lines are the view's rows, or its columns (a grid lying on its side).
    enum class Lines { AreRows, AreColumns };

    // Whether field 0 is a column of cells, or the heading of each line (a line number, which
    // is no data of the line and so does not move with it).
    enum class FieldZero { IsCell, HeadsLines };
    // A list of QPoint(from, to): the characters of the cell a finding concerns, in code points.
    static constexpr int UnderlineRole = Qt::UserRole + 1;

    GridModel(GridRules& rules, Lines lines, FieldZero fieldZero, QObject* parent = nullptr);
    ~GridModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The cells of `field` show their texts translated in `context` (a string literal): fixed
    // labels that the rules read back by their leading number, whatever language shows them.
    void translateField(int field, const char* context) {
        translatedFields_.insert(field, context);
    }

    GridCell cellAt(const QModelIndex& index) const;
    QModelIndex indexOf(GridCell cell) const;

private:
    void linesAboutToBeInserted(int first, int last) override;
    void linesInserted() override;
    void linesAboutToBeRemoved(int first, int last) override;
    void linesRemoved() override;
    void linesChanged(int first, int last) override;
    void aboutToReset() override;
    void reset() override;

    GridRules& rules_;
    const Lines lines_;
    const int firstField_;
    // The number of lines the views were told about. The document may run ahead of it (a file
    // was read, the refresh follows), so cells are asked for with a bounds check.
    int shownLines_;
    QHash<int, const char*> translatedFields_;
};

} // namespace mivaro
