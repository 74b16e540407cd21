/*
 * The text tool's page. Each control's user signal calls the matching TextTool method, and the
 * tool's changed notice runs showTool to write the tool's state back into the controls. A second
 * subscription shows the pointer position as it changes.
 */
#include "tools/TextPage.h"

#include "platform/ColourConversion.h"
#include "platform/NumberBoxMark.h"
#include "platform/RasterCanvas.h"
#include "tools/ColourPickRules.h"
#include "tools/TextTool.h"
#include "ui_TextPage.h"

#include <QSignalBlocker>

namespace mivaro {
namespace {

// Sets a line edit's text unless it already shows it, so the cursor stays where the user is.
void ShowText(QLineEdit* box, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (box->text() != shown)
        box->setText(shown);
}

} // namespace

TextPage::TextPage(TextTool& tool, PointerFeedback& pointer, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TextPage>()), tool_(tool), pointer_(pointer) {
    ui_->setupUi(this);
    MarkNumberBox(*ui_->positionX);
    MarkNumberBox(*ui_->positionY);
    connect(ui_->directEntry, &QCheckBox::toggled, this,
            [this](bool checked) { tool_.setDirectEntry(checked); });
    // textChanged also fires on setPlainText, which is why showTool blocks it while writing the
    // tool's text.
    connect(ui_->text, &QPlainTextEdit::textChanged, this,
            [this] { tool_.editPageText(ui_->text->toPlainText().toStdString()); });
    connect(ui_->positionX, &QLineEdit::textEdited, this,
            [this](const QString& text) { tool_.editX(text.toStdString()); });
    connect(ui_->positionY, &QLineEdit::textEdited, this,
            [this](const QString& text) { tool_.editY(text.toStdString()); });
    // currentIndexChanged also fires on setCurrentIndex, so showTool blocks it too.
    connect(ui_->coordinates, &QComboBox::currentIndexChanged, this,
            [this](int index) { tool_.chooseCoordinates(index); });
    connect(ui_->font, &QPushButton::clicked, this, [this] { tool_.chooseFont(); });
    connect(ui_->add, &QPushButton::clicked, this, [this] { tool_.add(); });
    toolChanged_ = tool_.changed.subscribe([this] { showTool(); });
    pointerChanged_ =
        pointer_.changed.subscribe([this] { ShowText(ui_->pointerPosition, pointer_.position()); });
    showTool();
}

TextPage::~TextPage() = default;

void TextPage::showTool() {
    {
        // The blocker is scoped so that only setChecked runs unannounced and does not call
        // setDirectEntry back.
        const QSignalBlocker blocker(ui_->directEntry);
        ui_->directEntry->setChecked(tool_.directEntry());
    }
    // Direct entry disables the text box and "添加", which is also why TextTool::add returns early
    // then.
    ui_->text->setEnabled(!tool_.directEntry());
    ui_->add->setEnabled(!tool_.directEntry());
    const QString text = QString::fromStdString(tool_.pageText());
    if (ui_->text->toPlainText() != text) {
        const QSignalBlocker blocker(ui_->text);
        ui_->text->setPlainText(text);
    }
    // The font and colour are applied only after the user has picked one. Until then the text box
    // keeps its own look.
    if (tool_.fontChosen()) {
        ui_->text->setFont(QtFont(tool_.fontChoice().font));
        QPalette palette = ui_->text->palette();
        palette.setColor(QPalette::Text, ToQColor(tool_.fontChoice().colour));
        ui_->text->setPalette(palette);
    }
    // The position boxes need no blocker, since setText does not emit textEdited.
    ShowText(ui_->positionX, tool_.x());
    ShowText(ui_->positionY, tool_.y());
    const QSignalBlocker blocker(ui_->coordinates);
    ui_->coordinates->setCurrentIndex(tool_.coordinates());
}

} // namespace mivaro
