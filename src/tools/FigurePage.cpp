#include "tools/FigurePage.h"

#include "ui_FigurePage.h"

namespace mivaro {

FigurePage::FigurePage(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::FigurePage>()) {
    ui_->setupUi(this);
}

FigurePage::~FigurePage() = default;

} // namespace mivaro
