/*
 * Sets up the generated form; destroys it here, where its type is complete.
 */
#include "tools/BrushPage.h"

#include "ui_BrushPage.h"

namespace mivaro {

BrushPage::BrushPage(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::BrushPage>()) {
    ui_->setupUi(this);
}

BrushPage::~BrushPage() = default;

} // namespace mivaro
