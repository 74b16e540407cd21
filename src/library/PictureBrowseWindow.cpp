/*
 * Wraps a PictureLibraryBrowser in a dialog. Each user action is passed to the browser, and then
 * showView redraws the list and the preview from the browser's state. The showing_ flag marks
 * these redraws, so the list's row-change signal during a redraw is not taken as the user's
 * choice.
 */
#include "library/PictureBrowseWindow.h"

#include "library/ListWidgetLines.h"
#include "ui_PictureBrowseWindow.h"

namespace mivaro {

PictureBrowseWindow::PictureBrowseWindow(const PictureLibrary& library, QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::PictureBrowseWindow>()), browser_(library) {
    ui_->setupUi(this);
    ui_->pictureList->setAccessibleName(windowTitle());
    showView();

    // Writing the list in showView can move its current row and emit this signal. Ignoring it
    // while showing_ is set keeps a redraw from feeding back into select.
    connect(ui_->pictureList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (showing_)
            return;
        browser_.select(row);
        showView();
    });
    connect(ui_->numbersRadio, &QRadioButton::toggled, this, [this](bool numbers) {
        browser_.useNumbers(numbers);
        showView();
    });
    connect(ui_->okButton, &QPushButton::clicked, this, [this] {
        // Stored before accept, so choice() is already set when the dialog ends with Accepted.
        choice_ = browser_.confirm();
        accept();
    });
    connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->pictureList, &QListWidget::itemDoubleClicked, ui_->okButton, &QPushButton::click);
}

PictureBrowseWindow::~PictureBrowseWindow() = default;

void PictureBrowseWindow::showView() {
    showing_ = true;
    ShowLines(*ui_->pictureList, browser_.lines(), browser_.selected());
    ui_->preview->showFile(browser_.preview());
    showing_ = false;
}

} // namespace mivaro
