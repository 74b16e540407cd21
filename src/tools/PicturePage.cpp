/*
 * Shows PicturePageRules on the picture page and sends the user's typing, checks, colour picks and
 * button presses to it. The colour picker is built in code and put in a slot of the form. Every
 * rules notification refreshes the texts, the transparent check, the picker and the preview
 * through showRules.
 */
#include "tools/PicturePage.h"

#include "platform/ColourButton.h"
#include "platform/NumberBoxMark.h"
#include "tools/PicturePageRules.h"
#include "ui_PicturePage.h"

#include <QSignalBlocker>

namespace mivaro {
namespace {

// Sets a line edit's text unless it already shows it, so the cursor stays where the user is.
void ShowText(QLineEdit& box, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (box.text() != shown)
        box.setText(shown);
}

} // namespace

PicturePage::PicturePage(PicturePageRules& rules, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::PicturePage>()), rules_(rules) {
    ui_->setupUi(this);
    MarkNumberPartsBox(*ui_->position, ',');
    // An empty size places the picture at its own size.
    MarkNumberPartsBox(*ui_->size, '*', true);
    // The picker needs the dialogs to open, so the form leaves it a slot.
    transparentColour_ = new ColourButton(dialogs, this);
    transparentColour_->setObjectName(QStringLiteral("transparentColour"));
    transparentColour_->setAccessibleName(tr("透明色"));
    ui_->transparentColourSlot->addWidget(transparentColour_);

    connect(ui_->browse, &QPushButton::clicked, this, [this] { rules_.browseFiles(); });
    connect(ui_->fromLibrary, &QPushButton::clicked, this, [this] { rules_.chooseFromLibrary(); });
    // textEdited fires only for the user's typing, not for showRules' setText, so refreshes are
    // not sent back.
    connect(ui_->file, &QLineEdit::textEdited, this,
            [this](const QString& text) { rules_.editFile(text.toStdString()); });
    connect(ui_->position, &QLineEdit::textEdited, this,
            [this](const QString& text) { rules_.editPosition(text.toStdString()); });
    connect(ui_->size, &QLineEdit::textEdited, this,
            [this](const QString& text) { rules_.editSize(text.toStdString()); });
    connect(ui_->transparent, &QCheckBox::toggled, this,
            [this](bool checked) { rules_.setTransparent(checked); });
    connect(transparentColour_, &ColourButton::colourChosen, this,
            [this](int colour) { rules_.setTransparentColour(colour); });
    connect(ui_->add, &QPushButton::clicked, this, [this] { rules_.add(); });
    rulesChanged_ = rules_.changed.subscribe([this] { showRules(); });
    showRules();
}

PicturePage::~PicturePage() = default;

void PicturePage::showRules() {
    ShowText(*ui_->file, rules_.file());
    ShowText(*ui_->position, rules_.position());
    ShowText(*ui_->size, rules_.size());
    {
        // setChecked emits toggled, which calls setTransparent and notifies. Blocking it keeps a
        // refresh from re-entering showRules.
        const QSignalBlocker blocker(ui_->transparent);
        ui_->transparent->setChecked(rules_.transparent());
    }
    // The picker follows the check box, and it shows the stored colour even while disabled.
    transparentColour_->setEnabled(rules_.transparent());
    transparentColour_->setColour(rules_.transparentColour());
    // After a library choice the preview shows the stored path, not the reference written into the
    // entry.
    ui_->preview->showFile(rules_.previewFile());
}

} // namespace mivaro
