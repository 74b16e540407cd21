#include "record/LabelListDelegate.h"

#include "record/GridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPoint>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace mivaro {

namespace {

// The UTF-16 index of code point `codePoint` of `text`.
int Utf16Index(const QString& text, int codePoint) {
    int index = 0;
    for (int point = 0; point < codePoint && index < text.size(); ++point)
        index += text.at(index).isHighSurrogate() ? 2 : 1;
    return std::min<int>(index, static_cast<int>(text.size()));
}

} // namespace

void LabelListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QVariantList ranges = index.data(GridModel::UnderlineRole).toList();
    if (ranges.isEmpty())
        return;
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QFontMetrics metrics(item.font);
    const QString& text = item.text;
    const int baseline = textRect.center().y() + metrics.height() / 2 - 1;
    painter->save();
    painter->setClipRect(textRect);
    painter->setPen(QPen(QColor(208, 0, 0), 1));
    // No character is narrower than a pixel, so none past this many can show in the cell; a long
    // stroke text with thousands of ranges measures only what shows.
    const int shown = std::max(0, textRect.width());
    for (const QVariant& range : ranges) {
        const QPoint points = range.toPoint();
        if (points.x() > shown)
            continue;
        const int from = Utf16Index(text, points.x());
        const int to = Utf16Index(text, std::min(points.y(), shown + 1));
        const int left = textRect.left() + margin + metrics.horizontalAdvance(text.left(from));
        const int right = textRect.left() + margin + metrics.horizontalAdvance(text.left(to));
        // A wavy line, two pixels high, as spelling checkers draw it.
        for (int x = left; x < std::max(right, left + 3); x += 2)
            painter->drawLine(x, baseline + ((x - left) / 2 % 2), x + 2,
                              baseline + ((x - left) / 2 % 2 == 0 ? 1 : 0));
    }
    painter->restore();
}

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
