/*
 * Connects the parametric page's controls to ParametricPageRules. The form choice and each text
 * box go to a rules call, and each rules notification refreshes the form and the constants box.
 */
#include "tools/ParametricPage.h"

#include "platform/NumberBoxMark.h"
#include "tools/BoxBackground.h"
#include "tools/ParametricPageRules.h"
#include "ui_ParametricPage.h"

#include <functional>

namespace mivaro {

ParametricPage::ParametricPage(ParametricPageRules& rules, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ParametricPage>()), rules_(rules) {
    ui_->setupUi(this);
    MarkNumberBox(*ui_->step);
    connect(ui_->form, &QComboBox::activated, this,
            [this](int index) { rules_.chooseForm(index); });
    // Wires a line edit's textEdited to one rules setter. The setter is moved into the
    // connection's lambda, which keeps it for the life of the connection.
    const auto edits = [this](QLineEdit* box, std::function<void(const std::string&)> edit) {
        connect(box, &QLineEdit::textEdited, this,
                [edit = std::move(edit)](const QString& text) { edit(text.toStdString()); });
    };
    edits(ui_->xExpression, [this](const std::string& text) { rules_.editX(text); });
    edits(ui_->yExpression, [this](const std::string& text) { rules_.editY(text); });
    edits(ui_->constants, [this](const std::string& text) { rules_.editConstants(text); });
    edits(ui_->range, [this](const std::string& text) { rules_.editRange(text); });
    edits(ui_->step, [this](const std::string& text) { rules_.editStep(text); });
    connect(ui_->add, &QPushButton::clicked, this, [this] { rules_.add(); });
    rulesChanged_ = rules_.changed.subscribe([this] { showRules(); });
    showRules();
}

ParametricPage::~ParametricPage() = default;

void ParametricPage::showParameterName(const std::string& name) {
    ui_->parameter->setText(QString::fromStdString(name));
}

// Only the form and the constants box are refreshed. The rules change their texts only through the
// edit calls, so the boxes already show them.
void ParametricPage::showRules() {
    ui_->form->setCurrentIndex(rules_.form());
    ui_->constants->setEnabled(rules_.constantsEnabled());
    SetBoxBackground(*ui_->constants, rules_.constantsEnabled());
}

} // namespace mivaro
