#include "tools/PicturePage.h"

#include "platform/ColourButton.h"
#include "ui_PicturePage.h"

namespace mivaro {

PicturePage::PicturePage(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::PicturePage>()) {
    ui_->setupUi(this);
    // The picker needs the dialogs to open, so the form leaves it a slot.
    transparentColour_ = new ColourButton(dialogs, this);
    transparentColour_->setEnabled(false);
    ui_->transparentColourSlot->addWidget(transparentColour_);
}

PicturePage::~PicturePage() = default;

} // namespace mivaro
