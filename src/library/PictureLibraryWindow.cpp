/*
 * Binds the "图片库编辑" controls to a PictureLibraryEditor. Each signal calls one editor method, and
 * then showView copies the editor's view into the list, boxes, buttons and preview. showing_ marks
 * these writes so that change signals raised during a redraw are not treated as the user's edits.
 */
#include "library/PictureLibraryWindow.h"

#include "library/ListWidgetLines.h"
#include "ui_PictureLibraryWindow.h"

#include <initializer_list>

namespace mivaro {
namespace {

void SetText(QLineEdit& box, const std::string& text) {
    // Writing only changed text leaves the box's cursor alone while the user is typing in it.
    const QString shown = QString::fromStdString(text);
    if (box.text() != shown)
        box.setText(shown);
}

} // namespace

PictureLibraryWindow::PictureLibraryWindow(PictureLibrary& library, Dialogs& dialogs,
                                           FileStore& files, const TextCodec& codec,
                                           std::string filePath, bool fileUnreadable,
                                           QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::PictureLibraryWindow>()),
      editor_(library, dialogs, files, codec, std::move(filePath), fileUnreadable) {
    ui_->setupUi(this);
    ui_->pictureList->setAccessibleName(windowTitle());
    // open must run before the first showView, so the window starts with every line listed and the
    // first item in the boxes.
    editor_.open();
    showView();
    // Connected after the first redraw, so writing the controls at start-up reaches no handler.
    connectControls();
}

PictureLibraryWindow::~PictureLibraryWindow() = default;

void PictureLibraryWindow::connectControls() {
    // The row goes to select, which asks about unstored edits before showing the chosen item.
    OnLineChosen(*ui_->pictureList, *this, showing_, [this](int row) {
        editor_.select(row);
        showView();
    });
    connect(ui_->nameEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        editor_.editName(text.toStdString());
        showView();
    });
    connect(ui_->pathEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { editor_.editPath(text.toStdString()); });
    connect(ui_->pathEdit, &QLineEdit::returnPressed, this, [this] {
        editor_.enterPath();
        showView();
    });
    // Turns an editor command with no arguments into a slot that runs the command and then
    // redraws.
    auto action = [this](void (PictureLibraryEditor::*command)()) {
        return [this, command] {
            (editor_.*command)();
            showView();
        };
    };
    connect(ui_->browseButton, &QPushButton::clicked, this, action(&PictureLibraryEditor::browse));
    connect(ui_->addButton, &QPushButton::clicked, this, action(&PictureLibraryEditor::add));
    connect(ui_->deleteButton, &QPushButton::clicked, this, action(&PictureLibraryEditor::remove));
    connect(ui_->storeButton, &QPushButton::clicked, this, action(&PictureLibraryEditor::store));
    connect(ui_->closeButton, &QPushButton::clicked, this, [this] {
        // close may show the store question and a warning before the window is accepted.
        editor_.close();
        accept();
    });
}

void PictureLibraryWindow::showView() {
    showing_ = true;
    const PictureLibraryEditorView& view = editor_.view();
    ShowLines(*ui_->pictureList, view.lines, view.selected);
    SetText(*ui_->nameEdit, view.name);
    SetText(*ui_->pathEdit, view.path);
    // With an empty library only "添加" and "关闭" have something to do.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui_->nameEdit, ui_->pathEdit, ui_->browseButton, ui_->deleteButton, ui_->storeButton})
        control->setEnabled(view.boxesEnabled);
    ui_->preview->showFile(view.preview);
    showing_ = false;
}

} // namespace mivaro
