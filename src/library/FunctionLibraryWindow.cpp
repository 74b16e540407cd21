/*
 * Binds the Qt controls to FunctionLibraryEditor: each signal forwards to the editor and, where
 * the editor may change more than one control, rewrites all controls from its view. showView
 * raises showing_ while writing, so the change signals it causes are not taken as user edits. The
 * editor opens and the view is shown before the signals are connected, so the first filling sends
 * nothing back.
 */
#include "library/FunctionLibraryWindow.h"

#include "library/ListWidgetLines.h"
#include "ui_FunctionLibraryWindow.h"

#include <initializer_list>

namespace mivaro {
namespace {

// Writes only a differing text, so an unchanged box keeps its cursor and selection.
void SetText(QLineEdit& box, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (box.text() != shown)
        box.setText(shown);
}

} // namespace

FunctionLibraryWindow::FunctionLibraryWindow(FunctionLibrary& library, Dialogs& dialogs,
                                             QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::FunctionLibraryWindow>()),
      editor_(library, dialogs) {
    ui_->setupUi(this);
    // A list takes no name from its label: screen readers read it from here.
    ui_->functionList->setAccessibleName(ui_->listLabel->text());
    editor_.open();
    showView();
    connectControls();
}

FunctionLibraryWindow::~FunctionLibraryWindow() = default;

void FunctionLibraryWindow::connectControls() {
    // Row choices arrive queued, after the list has handled the click, as OnLineChosen arranges.
    OnLineChosen(*ui_->functionList, *this, showing_, [this](int row) {
        editor_.chooseItem(row);
        showView();
    });
    // textEdited fires only for typing, not for setText, so these edits need no showing_ check; no
    // showView, as only this field changes.
    connect(ui_->nameEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { editor_.editName(text.toStdString()); });
    // activated fires only for the user's choice; showView follows because the form switches the
    // constants box on or off.
    connect(ui_->formBox, &QComboBox::activated, this, [this](int index) {
        editor_.editFormIndex(index);
        showView();
    });
    connect(ui_->expressionEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { editor_.editExpression(text.toStdString()); });
    connect(ui_->domainEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { editor_.editDomain(text.toStdString()); });
    // textChanged also fires for setPlainText, hence the showing_ check.
    connect(ui_->constantsEdit, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_)
            editor_.editConstants(ui_->constantsEdit->toPlainText().toStdString());
    });
    connect(ui_->modifyButton, &QPushButton::clicked, this, [this] {
        // The result is not needed here: the editor shows its own messages, and showView shows the
        // outcome.
        editor_.modify();
        showView();
    });
    connect(ui_->newButton, &QPushButton::clicked, this, [this] {
        editor_.newFunction();
        showView();
    });
    connect(ui_->deleteButton, &QPushButton::clicked, this, [this] {
        editor_.remove();
        showView();
    });
    connect(ui_->closeButton, &QPushButton::clicked, this, [this] {
        if (editor_.closeBox())
            accept();
        else
            showView();
    });
}

// Esc and the close box end here; the dialog stays open when storing failed.
void FunctionLibraryWindow::reject() {
    if (editor_.closeBox())
        QDialog::reject();
    else
        showView();
}

void FunctionLibraryWindow::showView() {
    showing_ = true;
    const FunctionLibraryView& view = editor_.view();
    ShowLines(*ui_->functionList, view.names, view.currentItem);

    SetText(*ui_->nameEdit, view.fields.name);
    // fields.form is 1 or 2 after every editor step, giving combo index 0 or 1.
    ui_->formBox->setCurrentIndex(view.fields.form - 1);
    SetText(*ui_->expressionEdit, view.fields.expression);
    SetText(*ui_->domainEdit, view.fields.domain);
    const QString constants = QString::fromStdString(view.fields.constants);
    if (ui_->constantsEdit->toPlainText() != constants)
        ui_->constantsEdit->setPlainText(constants);

    // The new and close buttons stay enabled, as they also work on an empty library; the constants
    // box is set below.
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui_->nameEdit, ui_->formBox, ui_->expressionEdit,
                                         ui_->domainEdit, ui_->modifyButton, ui_->deleteButton})
        control->setEnabled(view.hasRecord);
    ui_->constantsEdit->setEnabled(view.hasRecord && view.constantsEnabled);
    showing_ = false;
}

} // namespace mivaro
