#pragma once

#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>

namespace mivaro {

// Edits the cells of chosen columns with a drop-down list of fixed labels, and every other
// cell with the ordinary line editor, which takes texts of any length. Choosing a label ends
// the edit at once.
class LabelListDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setLabels(int column, const QStringList& labels) { labels_.insert(column, labels); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    // Also underlines, with a red wavy line, the characters a finding concerns.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QHash<int, QStringList> labels_;
};

} // namespace mivaro
