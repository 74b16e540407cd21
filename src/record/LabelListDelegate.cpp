#include "record/LabelListDelegate.h"

#include <QComboBox>
#include <QTimer>
#include <algorithm>

namespace mivaro {

QWidget* LabelListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    const auto labels = labels_.constFind(index.column());
    if (labels == labels_.constEnd())
        return QStyledItemDelegate::createEditor(parent, option, index);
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
