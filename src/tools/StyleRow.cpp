/*
 * A row of controls bound to StyleFields. Each edit or menu choice goes to the fields, and their
 * changed notice runs showFields to write them back, so the row holds no state of its own.
 * InsertAbove moves a page's "加入" button down a row, puts the style row in its place and threads
 * the row into the Tab order.
 */
#include "tools/StyleRow.h"

#include "entries/EntrySyntax.h"
#include "platform/Dialogs.h"
#include "tools/ColourSwatch.h"
#include "tools/StyleFields.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace mivaro {

StyleRow::StyleRow(StyleFields& fields, Dialogs& dialogs, bool withLabel, QWidget* parent)
    : QWidget(parent), fields_(fields), colour_(new QToolButton(this)),
      swatch_(new ColourSwatch(this)), width_(new QLineEdit(this)) {
    // Two lines, so that the narrow design window leaves every box room to be read.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (withLabel) {
        label_ = new QLineEdit(this);
        label_->setObjectName(QStringLiteral("styleLabel"));
        auto* labelCaption = new QLabel(tr("名称"), this);
        labelCaption->setBuddy(label_);
        layout->addWidget(labelCaption, 0, 0);
        // The name box spans columns 1 to 4, lining up with the swatch, colour and width below it.
        layout->addWidget(label_, 0, 1, 1, 4);
        connect(label_, &QLineEdit::textEdited, this,
                [this](const QString& text) { fields_.setLabel(text.toStdString()); });
    }

    auto* colourCaption = new QLabel(tr("颜色"), this);
    colourCaption->setBuddy(colour_);
    layout->addWidget(colourCaption, 1, 0);
    swatch_->setFixedSize(18, 18);
    layout->addWidget(swatch_, 1, 1);
    colour_->setObjectName(QStringLiteral("styleColour"));
    colour_->setPopupMode(QToolButton::InstantPopup);
    colour_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* menu = new QMenu(colour_);
    QAction* follow = menu->addAction(tr("跟随前景色"));
    QAction* choose = menu->addAction(tr("其他颜色…"));
    connect(follow, &QAction::triggered, this, [this] { fields_.followForeground(); });
    connect(choose, &QAction::triggered, this, [this, &dialogs] {
        // The dialog opens at the current colour, or at 0 while following the foreground.
        // Cancelling leaves the fields unchanged.
        if (const std::optional<int> colour = dialogs.chooseColour(fields_.colour().value_or(0)))
            fields_.setColour(*colour);
    });
    colour_->setMenu(menu);
    layout->addWidget(colour_, 1, 2);

    auto* widthCaption = new QLabel(tr("线宽"), this);
    widthCaption->setBuddy(width_);
    layout->addWidget(widthCaption, 1, 3);
    width_->setObjectName(QStringLiteral("styleWidth"));
    // The validator still lets through text that is merely incomplete, and StyleFields::style
    // ignores anything outside 1 to MaxStyleWidth.
    width_->setValidator(new QIntValidator(1, MaxStyleWidth, width_));
    width_->setToolTip(tr("空白时使用画笔尺寸"));
    width_->setFixedWidth(40);
    layout->addWidget(width_, 1, 4);
    connect(width_, &QLineEdit::textEdited, this,
            [this](const QString& text) { fields_.setWidth(text.toStdString()); });

    // The name box is made after the colour button, so without this it would follow the colour
    // button with Tab.
    if (label_)
        setTabOrder(label_, colour_);
    fieldsChanged_ = fields_.changed.subscribe([this] { showFields(); });
    showFields();
}

void StyleRow::showFields() {
    // Comparing first keeps the cursor where the user is. setText emits no textEdited, so writing
    // back cannot loop.
    if (label_ && label_->text().toStdString() != fields_.label())
        label_->setText(QString::fromStdString(fields_.label()));
    colour_->setText(fields_.colour() ? QString::fromStdString(ColourHex(*fields_.colour()))
                                      : tr("跟随前景色"));
    swatch_->setColour(fields_.colour());
    if (width_->text().toStdString() != fields_.width())
        width_->setText(QString::fromStdString(fields_.width()));
}

std::vector<QWidget*> StyleRow::controls() const {
    std::vector<QWidget*> controls;
    if (label_)
        controls.push_back(label_);
    controls.push_back(colour_);
    controls.push_back(width_);
    return controls;
}

void StyleRow::InsertAbove(QGridLayout& layout, QWidget& addButton, StyleRow& row) {
    const int index = layout.indexOf(&addButton);
    // When the button is not in the layout, index is -1 and the row goes below the last row.
    int addRow = layout.rowCount();
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    if (index >= 0) {
        layout.getItemPosition(index, &addRow, &column, &rowSpan, &columnSpan);
        layout.removeWidget(&addButton);
    }
    // The row spans every column, and at least one.
    layout.addWidget(&row, addRow, 0, 1, std::max(1, layout.columnCount()));
    // The button keeps its column and spans, one row lower.
    layout.addWidget(&addButton, addRow + 1, column, rowSpan, columnSpan);
    // Made after the page's form, the row would come last with Tab: it goes before the button.
    QWidget* before = addButton.previousInFocusChain();
    // This chains the focus order as previous widget, each control in reading order, then the
    // button.
    for (QWidget* control : row.controls()) {
        QWidget::setTabOrder(before, control);
        before = control;
    }
    QWidget::setTabOrder(before, &addButton);
}

} // namespace mivaro
