#include "tools/ParametricPage.h"

#include "ui_ParametricPage.h"

namespace mivaro {

ParametricPage::ParametricPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ParametricPage>()) {
    ui_->setupUi(this);
}

ParametricPage::~ParametricPage() = default;

void ParametricPage::showParameterName(const std::string& name) {
    ui_->parameter->setText(QString::fromStdString(name));
}

} // namespace mivaro
