/*
 * Keeps the function page's controls in step with FunctionPageRules. Each user action goes to a
 * rules call, and each change the rules notify redraws the whole page through showRules. Texts are
 * rewritten only when they differ, and signals that fire on programmatic changes are blocked
 * during a refresh, so a refresh is not sent back to the rules as user input.
 */
#include "tools/FunctionPage.h"

#include "tools/BoxBackground.h"
#include "tools/FunctionPageRules.h"
#include "ui_FunctionPage.h"

#include <QSignalBlocker>

namespace mivaro {
namespace {

// setText does not emit textEdited, so this cannot echo back to the rules. Skipping equal text
// keeps the cursor where the user is typing.
void ShowText(QLineEdit& box, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (box.text() != shown)
        box.setText(shown);
}

void ShowText(QPlainTextEdit& box, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // Unlike a line edit, setPlainText emits textChanged, which is wired to the rules' edit calls.
    // The blocker keeps a refresh from being stored back as typing.
    if (box.toPlainText() != shown) {
        const QSignalBlocker blocker(box);
        box.setPlainText(shown);
    }
}

void ShowState(QWidget& box, FunctionPageRules::ControlState state) {
    box.setEnabled(state.enabled);
    SetBoxBackground(box, state.white);
}

} // namespace

FunctionPage::FunctionPage(FunctionPageRules& rules, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::FunctionPage>()), rules_(rules) {
    ui_->setupUi(this);
    // One radio's toggle is enough: both run the same rule.
    connect(ui_->useLibrary, &QRadioButton::toggled, this,
            [this](bool checked) { rules_.useLibrary(checked); });
    connect(ui_->libraryFunction, &QComboBox::activated, this,
            [this](int index) { rules_.selectLibraryFunction(index); });
    connect(ui_->form, &QComboBox::activated, this,
            [this](int index) { rules_.chooseForm(index); });
    connect(ui_->expression, &QLineEdit::textEdited, this,
            [this](const QString& text) { rules_.editExpression(text.toStdString()); });
    connect(ui_->domain, &QLineEdit::textEdited, this,
            [this](const QString& text) { rules_.editDomain(text.toStdString()); });
    connect(ui_->constants, &QPlainTextEdit::textChanged, this,
            [this] { rules_.editConstants(ui_->constants->toPlainText().toStdString()); });
    connect(ui_->coefficients, &QPlainTextEdit::textChanged, this,
            [this] { rules_.editCoefficients(ui_->coefficients->toPlainText().toStdString()); });
    connect(ui_->add, &QPushButton::clicked, this, [this] { rules_.add(); });
    // Subscribing first and then showing once makes the page display the rules' state at creation,
    // before any notification.
    rulesChanged_ = rules_.changed.subscribe([this] { showRules(); });
    showRules();
}

FunctionPage::~FunctionPage() = default;

void FunctionPage::showRules() {
    QComboBox& library = *ui_->libraryFunction;
    {
        const QSignalBlocker blocker(library);
        QStringList names;
        for (const std::string& name : rules_.libraryNames())
            names << QString::fromStdString(name);
        QStringList shown;
        for (int i = 0; i < library.count(); ++i)
            shown << library.itemText(i);
        // The list is rebuilt only when the names differ, as after fillLibraryList brings a new
        // listing. Otherwise the items stay and only the selection moves; a selection of -1 leaves
        // no item current.
        if (shown != names) {
            library.clear();
            library.addItems(names);
        }
        library.setCurrentIndex(rules_.selectedFunction());
        library.setEnabled(rules_.libraryListEnabled());
    }
    {
        // setChecked emits toggled, and useLibrary's toggled is wired to the rules. Without the
        // blocker a refresh would call useLibrary and notify again.
        const QSignalBlocker blocker(ui_->useLibrary);
        ui_->useLibrary->setChecked(rules_.usesLibrary());
        ui_->useTemporary->setChecked(!rules_.usesLibrary());
    }
    // setCurrentIndex does not emit activated, so the form drop-down needs no blocker.
    ui_->form->setCurrentIndex(rules_.form());
    ui_->form->setEnabled(rules_.formEnabled());
    ShowText(*ui_->expression, rules_.expression());
    ShowText(*ui_->domain, rules_.domain());
    ShowText(*ui_->constants, rules_.constants());
    ShowText(*ui_->coefficients, rules_.coefficients());
    ShowState(*ui_->expression, rules_.expressionBox());
    ShowState(*ui_->domain, rules_.domainBox());
    ShowState(*ui_->constants, rules_.constantsBox());
    ShowState(*ui_->coefficients, rules_.coefficientsBox());
}

} // namespace mivaro
