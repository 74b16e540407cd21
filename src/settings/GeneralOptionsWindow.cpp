/*
 * Connects the general options form, generated from a Qt Designer file, to a GeneralOptions
 * object. showDocument writes every control from options_.view(). The textEdited and clicked
 * signals, which Qt emits only for user actions, carry edits to options_. A font button opens the
 * dialog through options_, and "高级" runs the opener the shell has set.
 */
#include "settings/GeneralOptionsWindow.h"

#include "platform/NumberBoxMark.h"
#include "platform/WindowContext.h"
#include "settings/BoxNumbers.h"
#include "ui_GeneralOptionsWindow.h"

namespace mivaro {
namespace {

// QString::fromStdString reads the bytes as UTF-8, and toStdString below writes UTF-8.
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

std::string Text(const QString& text) {
    return text.toStdString();
}

} // namespace

GeneralOptionsWindow::GeneralOptionsWindow(WindowContext& context, QWidget* owner)
    : ToolWindow(tr("常规选项"), owner), ui_(std::make_unique<Ui::GeneralOptionsWindow>()),
      options_(context.document, context.state, context.dialogs) {
    // Must run first: MarkNumberBox and showDocument use the widgets it creates.
    ui_->setupUi(this);
    MarkNumberBox(*ui_->penSize);
    MarkNumberBox(*ui_->axisSize);
    showDocument();

    // Only the user's edits reach the document; showing it writes the controls quietly.
    connect(ui_->penSize, &QLineEdit::textEdited, this,
            [this](const QString& text) { options_.editPenSize(Text(text)); });
    connect(ui_->axisSize, &QLineEdit::textEdited, this,
            [this](const QString& text) { options_.editAxisSize(Text(text)); });
    connect(ui_->xLabel, &QLineEdit::textEdited, this,
            [this](const QString& text) { options_.editAxisLabel(0, Text(text)); });
    connect(ui_->yLabel, &QLineEdit::textEdited, this,
            [this](const QString& text) { options_.editAxisLabel(1, Text(text)); });
    connect(ui_->xFont, &QPushButton::clicked, this, [this] { options_.chooseLabelFont(0); });
    connect(ui_->yFont, &QPushButton::clicked, this, [this] { options_.chooseLabelFont(1); });
    connect(ui_->drawXAxis, &QCheckBox::clicked, this,
            [this](bool checked) { options_.clickDrawAxis(0, checked); });
    connect(ui_->drawYAxis, &QCheckBox::clicked, this,
            [this](bool checked) { options_.clickDrawAxis(1, checked); });
    connect(ui_->eraseOnRedraw, &QCheckBox::clicked, this,
            [this](bool checked) { options_.clickEraseOnRedraw(checked); });
    // Until setAdvancedSettingsOpener is called, the button does nothing.
    connect(ui_->advanced, &QPushButton::clicked, this, [this] {
        if (openAdvancedSettings_)
            openAdvancedSettings_();
    });
}

// Defined here, where Ui::GeneralOptionsWindow is a complete type, so that unique_ptr can delete
// it.
GeneralOptionsWindow::~GeneralOptionsWindow() = default;

void GeneralOptionsWindow::refresh() {
    options_.refresh();
    showDocument();
}

// Only the box changes; options_ and the document are not touched.
void GeneralOptionsWindow::showAxisSize(int size) {
    ui_->axisSize->setText(Text(BoxText(size)));
}

// Fonts have no control of their own and are reached only through the font dialogs.
void GeneralOptionsWindow::showDocument() {
    const GeneralOptionsView view = options_.view();
    ui_->penSize->setText(Text(view.penSize));
    ui_->axisSize->setText(Text(view.axisSize));
    ui_->xLabel->setText(Text(view.axisLabel[0]));
    ui_->yLabel->setText(Text(view.axisLabel[1]));
    ui_->drawXAxis->setChecked(view.drawAxis[0]);
    ui_->drawYAxis->setChecked(view.drawAxis[1]);
    ui_->eraseOnRedraw->setChecked(view.eraseOnRedraw);
}

} // namespace mivaro
