#include "record/LabelListDelegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace mivaro {

QWidget* LabelListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    const auto labels = labels_.constFind(index.column());
    if (labels == labels_.constEnd()) {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // A line edit keeps at most 32,767 characters by default and would store a long
        // stroke text cut, merely for having been opened and closed.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(std::numeric_limits<int>::max());
        return editor;
    }
    auto* list = new QComboBox(parent);
    list->addItems(*labels);
    // Signals are not const; the editor is this delegate's to report on.
    auto* self = const_cast<LabelListDelegate*>(this);
    connect(list, &QComboBox::activated, self, [self, list] {
        emit self->commitData(list);
        emit self->closeEditor(list);
    });
    // The list opens at once: choosing is the only thing to do in such a cell.
    QTimer::singleShot(0, list, &QComboBox::showPopup);
    return list;
}

void LabelListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* list = qobject_cast<QComboBox*>(editor);
    if (!list) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    list->setCurrentIndex(std::max(0, list->findText(index.data(Qt::EditRole).toString())));
}

void LabelListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    auto* list = qobject_cast<QComboBox*>(editor);
    if (!list) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    model->setData(index, list->currentText(), Qt::EditRole);
}

} // namespace mivaro
