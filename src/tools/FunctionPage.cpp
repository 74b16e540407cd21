#include "tools/FunctionPage.h"

#include "ui_FunctionPage.h"

namespace mivaro {

FunctionPage::FunctionPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::FunctionPage>()) {
    ui_->setupUi(this);
}

FunctionPage::~FunctionPage() = default;

} // namespace mivaro
