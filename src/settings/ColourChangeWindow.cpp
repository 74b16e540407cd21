/*
 * Builds the colour dialog around a ColourChange seeded from the document. The checkbox and the
 * two colour buttons update it as the user acts, and the document receives the colours only when
 * OK calls confirm; cancel leaves the document untouched.
 */
#include "settings/ColourChangeWindow.h"

#include "platform/ColourButton.h"
#include "platform/WindowContext.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivaro {

// The widgets are created with the dialog as parent, so the dialog owns and deletes them; the
// outer layout installs itself on the dialog.
ColourChangeWindow::ColourChangeWindow(WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), change_(context.document),
      same_(new QCheckBox(tr("坐标轴颜色与前景色相同"), this)),
      foreground_(new ColourButton(context.dialogs, this)),
      axis_(new ColourButton(context.dialogs, this)) {
    setWindowTitle(tr("修改颜色"));
    same_->setChecked(change_.axisSameAsForeground());
    foreground_->setColour(change_.foreground());
    axis_->setColour(change_.axis());
    axis_->setEnabled(change_.axisPickerEnabled());

    // Ticking "the same" only greys out the axis picker. The chosen axis colour stays in
    // ColourChange, but confirm stores the foreground as the axis colour while the box is ticked.
    connect(same_, &QCheckBox::toggled, this, [this](bool checked) {
        change_.setAxisSameAsForeground(checked);
        axis_->setEnabled(change_.axisPickerEnabled());
    });
    connect(foreground_, &ColourButton::colourChosen, this,
            [this](int colour) { change_.setForeground(colour); });
    connect(axis_, &ColourButton::colourChosen, this,
            [this](int colour) { change_.setAxis(colour); });

    auto* ok = new QPushButton(tr("确定"), this);
    auto* cancel = new QPushButton(tr("取消"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ColourChangeWindow::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* pickers = new QFormLayout;
    pickers->addRow(tr("前景颜色："), foreground_);
    pickers->addRow(tr("坐标轴颜色："), axis_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(same_);
    layout->addLayout(pickers);
    layout->addLayout(buttons);
}

// The colours are written before accept closes the dialog.
void ColourChangeWindow::confirm() {
    change_.confirm(context_.document, context_.state);
    accept();
}

} // namespace mivaro
