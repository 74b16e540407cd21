/*
 * Builds the colour selection tool window: a grid of three colour buttons, a mixer group with a
 * slider and a number box for each part, and a "作用于：" combo box beside a swatch. Each user signal
 * is passed to the ColourSelection in selection_ and followed by showSelection, which rewrites
 * every control from that object, so the widgets keep no colour state of their own. Slider signals
 * are blocked while showSelection runs, so redisplay does not re-enter moveSlider.
 */
#include "settings/ColourSelectionWindow.h"

#include "platform/ColourButton.h"
#include "platform/ColourConversion.h"
#include "platform/NumberBoxMark.h"
#include "platform/WindowContext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace mivaro {
namespace {

// Row order 0, 1, 2 matches ColourSelection's red, green and blue mixer rows.
struct MixerRow {
    const char* lowEnd; // the colour at the slider's low end
    const char* part;
};
// The texts are only marked for translation here, under the window's context; tr() translates them
// when the labels are made.
constexpr MixerRow MixerRows[] = {{QT_TRANSLATE_NOOP("mivaro::ColourSelectionWindow", "青"),
                                   QT_TRANSLATE_NOOP("mivaro::ColourSelectionWindow", "红")},
                                  {QT_TRANSLATE_NOOP("mivaro::ColourSelectionWindow", "品"),
                                   QT_TRANSLATE_NOOP("mivaro::ColourSelectionWindow", "绿")},
                                  {QT_TRANSLATE_NOOP("mivaro::ColourSelectionWindow", "黄"),
                                   QT_TRANSLATE_NOOP("mivaro::ColourSelectionWindow", "蓝")}};
// Indexed by slot, so this order must match the slot order ColourSelection uses.
const char* const PickerCaptions[] = {
    QT_TRANSLATE_NOOP("mivaro::ColourSelectionWindow", "前景颜色"),
    QT_TRANSLATE_NOOP("mivaro::ColourSelectionWindow", "背景颜色"),
    QT_TRANSLATE_NOOP("mivaro::ColourSelectionWindow", "坐标轴颜色")};
const char* const TargetNames[] = {QT_TRANSLATE_NOOP("mivaro::ColourSelectionWindow", "前景"),
                                   QT_TRANSLATE_NOOP("mivaro::ColourSelectionWindow", "背景"),
                                   QT_TRANSLATE_NOOP("mivaro::ColourSelectionWindow", "坐标轴")};

} // namespace

ColourSelectionWindow::ColourSelectionWindow(WindowContext& context, QWidget* owner)
    : ToolWindow(tr("颜色选择"), owner), selection_(context.document, context.state),
      target_(new QComboBox(this)), swatch_(new QLabel(this)) {
    auto* pickers = new QGridLayout;
    for (int slot = 0; slot < 3; ++slot) {
        auto* picker = new ColourButton(context.dialogs, this);
        pickers_[std::size_t(slot)] = picker;
        auto* caption = new QLabel(tr(PickerCaptions[slot]), this);
        caption->setBuddy(picker);
        pickers->addWidget(caption, slot, 0);
        pickers->addWidget(picker, slot, 1);
        // slot is captured by value, so each button reports its own slot.
        connect(picker, &ColourButton::colourChosen, this, [this, slot](int colour) {
            selection_.choosePicker(slot, colour);
            showSelection();
        });
    }

    auto* mixer = new QGroupBox(tr("颜色选取"), this);
    auto* rows = new QGridLayout(mixer);
    for (int row = 0; row < 3; ++row) {
        auto* slider = new QSlider(Qt::Horizontal, mixer);
        // The same 0..255 range that ColourSelection clamps slider positions to.
        slider->setRange(0, 255);
        auto* box = new QLineEdit(mixer);
        box->setMaximumWidth(40);
        sliders_[std::size_t(row)] = slider;
        partBoxes_[std::size_t(row)] = box;
        MarkNumberBox(*box, BoxRange{0, 255});
        rows->addWidget(new QLabel(tr(MixerRows[row].lowEnd), mixer), row, 0);
        rows->addWidget(slider, row, 1);
        auto* part = new QLabel(tr(MixerRows[row].part), mixer);
        // Both controls set this part of the colour; the group's title alone would not tell.
        part->setBuddy(box);
        // The slider has no buddy label of its own, so it takes the part's name for screen
        // readers.
        slider->setAccessibleName(part->text());
        rows->addWidget(part, row, 2);
        rows->addWidget(box, row, 3);
        // Showing the selection moves the sliders quietly; only the user's moves mix.
        connect(slider, &QSlider::valueChanged, this, [this, row](int position) {
            selection_.moveSlider(row, position);
            showSelection();
        });
        // textEdited is emitted only for the user's typing, not for setText, so showSelection
        // writing the box does not call editPart again.
        connect(box, &QLineEdit::textEdited, this, [this, row](const QString& text) {
            selection_.editPart(row, text.toStdString());
            showSelection();
        });
    }

    for (const char* name : TargetNames)
        target_->addItem(tr(name));
    // activated is emitted only when the user chooses an item, so setCurrentIndex in showSelection
    // does not call selectTarget again.
    connect(target_, &QComboBox::activated, this, [this](int slot) {
        selection_.selectTarget(slot);
        showSelection();
    });
    swatch_->setFixedSize(40, 20);
    swatch_->setFrameShape(QFrame::Box);
    // Without automatic fill the palette's Window colour set in showSelection would never be
    // painted.
    swatch_->setAutoFillBackground(true);

    auto* targetRow = new QHBoxLayout;
    auto* targetCaption = new QLabel(tr("作用于："), this);
    targetCaption->setBuddy(target_);
    targetRow->addWidget(targetCaption);
    targetRow->addWidget(target_, 1);
    targetRow->addWidget(swatch_);

    // The box was made first; it sits below the pickers and the mixer.
    setTabOrder(partBoxes_[2], target_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pickers);
    layout->addWidget(mixer);
    layout->addLayout(targetRow);
    // The first display, before any signal has come in.
    showSelection();
}

void ColourSelectionWindow::refresh() {
    selection_.refresh();
    showSelection();
}

void ColourSelectionWindow::showEvent(QShowEvent* event) {
    // A window restored by the window system is shown as it was left.
    if (!event->spontaneous())
        refresh();
    ToolWindow::showEvent(event);
}

void ColourSelectionWindow::showColour(int slot, int colour) {
    selection_.showColour(slot, colour);
    showSelection();
}

void ColourSelectionWindow::showSelection() {
    for (std::size_t slot = 0; slot < 3; ++slot)
        pickers_[slot]->setColour(selection_.picker(int(slot)));
    for (std::size_t row = 0; row < 3; ++row) {
        // The blocker lives for one pass of the loop and unblocks the slider at the end of that
        // pass.
        const QSignalBlocker quiet(sliders_[row]);
        sliders_[row]->setValue(selection_.slider(int(row)));
        const QString text = QString::fromStdString(selection_.partText(int(row)));
        // Skipping an unchanged text avoids setText, which would move the cursor to the end of a
        // box the user is typing in.
        if (partBoxes_[row]->text() != text)
            partBoxes_[row]->setText(text);
    }
    target_->setCurrentIndex(selection_.target());
    QPalette palette = swatch_->palette();
    palette.setColor(QPalette::Window, ToQColor(selection_.swatch()));
    swatch_->setPalette(palette);
}

} // namespace mivaro
