/*
 * Shows the colour-pick rules and the pointer feedback on one page: the target box writes straight
 * into the rules, and each change notification from the rules or the pointer redraws the widgets
 * it affects.
 */
#include "tools/ColourPickPage.h"

#include "tools/ColourPickRules.h"
#include "ui_ColourPickPage.h"

#include <QSignalBlocker>

namespace mivaro {

ColourPickPage::ColourPickPage(ColourPickRules& rules, PointerFeedback& pointer, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ColourPickPage>()), rules_(rules),
      pointer_(pointer) {
    ui_->setupUi(this);
    connect(ui_->target, &QComboBox::currentIndexChanged, this,
            [this](int index) { rules_.chooseTarget(index); });
    // The subscriptions are members, so they are cancelled when the page goes and neither notifier
    // calls into a destroyed page.
    rulesChanged_ = rules_.changed.subscribe([this] { showRules(); });
    pointerChanged_ =
        pointer_.changed.subscribe([this] { ui_->currentColour->setColour(pointer_.colour()); });
    showRules();
}

ColourPickPage::~ColourPickPage() = default;

void ColourPickPage::showRules() {
    // Blocks currentIndexChanged so that showing the rules' index does not call chooseTarget back
    // and notify again.
    const QSignalBlocker blocker(ui_->target);
    ui_->target->setCurrentIndex(rules_.targetIndex());
    ui_->originalColour->setColour(rules_.originalColour());
}

} // namespace mivaro
