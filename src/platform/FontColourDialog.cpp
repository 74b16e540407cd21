/*
 * Builds the font dialog from a FontWithColour, keeps its preview in step with every control, and
 * reads the controls back into a FontWithColour on request. The constructor fills every control
 * before connecting their signals, then draws the preview once, so setting the initial values
 * never calls updatePreview on half-filled controls.
 */
#include "platform/FontColourDialog.h"

#include "platform/ColourButton.h"
#include "platform/ColourConversion.h"
#include "platform/RasterCanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mivaro {
namespace {

// Faces that documents commonly name; they stand first although no font carries their name.
const char* const CommonFaces[] = {"宋体",  "黑体",       "楷体", "Times New Roman",
                                   "Arial", "Courier New"};

} // namespace

FontColourDialog::FontColourDialog(const FontWithColour& initial, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), initial_(initial), face_(new QComboBox(this)), size_(new QSpinBox(this)),
      bold_(new QCheckBox(tr("粗体"), this)), italic_(new QCheckBox(tr("斜体"), this)),
      underline_(new QCheckBox(tr("下划线"), this)), strikeout_(new QCheckBox(tr("删除线"), this)),
      colour_(new ColourButton(dialogs, this)), preview_(new QLabel(this)) {
    setWindowTitle(tr("字体"));

    face_->setEditable(true);
    for (const char* face : CommonFaces)
        face_->addItem(QString::fromUtf8(face));
    // The installed families follow the common faces, so a face can appear in the list twice.
    face_->addItems(QFontDatabase::families());
    // On an editable box this sets the typed text, so a face name is kept even when no item
    // matches it.
    face_->setCurrentText(QString::fromStdString(initial.font.faceName));
    // The spin box clamps to this range, so an initial size of 0 shows as 1 and comes back from
    // choice() as 1.
    size_->setRange(1, 999);
    size_->setValue(initial.font.size);
    bold_->setChecked(initial.font.bold);
    italic_->setChecked(initial.font.italic);
    underline_->setChecked(initial.font.underline);
    strikeout_->setChecked(initial.font.strikeout);
    colour_->setColour(initial.colour);

    preview_->setText(tr("AaBbYyZz 中文字体"));
    preview_->setMinimumSize(240, 60);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);

    auto* styles = new QHBoxLayout;
    for (QCheckBox* box : {bold_, italic_, underline_, strikeout_})
        styles->addWidget(box);
    auto* form = new QFormLayout;
    form->addRow(tr("字体："), face_);
    form->addRow(tr("字号："), size_);
    form->addRow(tr("字形："), styles);
    form->addRow(tr("颜色："), colour_);
    // The typed face has its own box, which the label names too.
    if (const auto* faceLabel = qobject_cast<QLabel*>(form->labelForField(face_)))
        face_->lineEdit()->setAccessibleName(faceLabel->text());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview_);
    layout->addWidget(buttons);

    connect(face_, &QComboBox::currentTextChanged, this, &FontColourDialog::updatePreview);
    connect(size_, &QSpinBox::valueChanged, this, &FontColourDialog::updatePreview);
    for (QCheckBox* box : {bold_, italic_, underline_, strikeout_})
        connect(box, &QCheckBox::toggled, this, &FontColourDialog::updatePreview);
    // Only a colour chosen in the dialog signals; the setColour call above does not reach the
    // preview.
    connect(colour_, &ColourButton::colourChosen, this, &FontColourDialog::updatePreview);
    // Draws the preview once for the initial values, since no control has changed yet.
    updatePreview();
}

FontWithColour FontColourDialog::choice() const {
    // Starting from the initial value lets any FontSpec field that has no control here come back
    // as it went in.
    FontWithColour chosen = initial_;
    chosen.font.faceName = face_->currentText().toStdString();
    chosen.font.size = size_->value();
    chosen.font.bold = bold_->isChecked();
    chosen.font.italic = italic_->isChecked();
    chosen.font.underline = underline_->isChecked();
    chosen.font.strikeout = strikeout_->isChecked();
    chosen.colour = colour_->colour();
    return chosen;
}

void FontColourDialog::updatePreview() {
    const FontWithColour chosen = choice();
    // The preview takes its font through QtFont and its text colour from WindowText, the role a
    // QLabel draws its text in.
    preview_->setFont(QtFont(chosen.font));
    QPalette palette = preview_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(chosen.colour));
    preview_->setPalette(palette);
}

} // namespace mivaro
