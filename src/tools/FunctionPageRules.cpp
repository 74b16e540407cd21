/*
 * Holds the function page's state and decides which boxes take input. Choices (library function,
 * radios, form) update the state and notify the page; typed texts are only stored. fillLibraryList
 * fills the ids that selectLibraryFunction and load index into, so it runs before any library
 * selection. add turns the current texts into a function entry through the appender.
 */
#include "tools/FunctionPageRules.h"

#include "document/ApplicationState.h"
#include "library/FunctionLibrary.h"
#include "record/EntryAppender.h"

namespace mivaro {

FunctionPageRules::FunctionPageRules(ApplicationState& state, FunctionLibrary& library,
                                     EntryAppender& appender)
    : state_(state), library_(library), appender_(appender) {}

void FunctionPageRules::fillLibraryList() {
    names_.clear();
    ids_.clear();
    // Names are moved out of the listing. ids_ stays parallel to names_, so a drop-down index is
    // also an index into ids_.
    for (LibraryListing& listing : library_.list()) {
        names_.push_back(std::move(listing.name));
        ids_.push_back(listing.id);
    }
    selected_ = names_.empty() ? -1 : 0;
    if (selected_ == 0 && useLibrary_)
        load(0);
    applyEnablingRule();
    changed.notify();
}

void FunctionPageRules::selectLibraryFunction(int index) {
    // Rejects indices outside the list, such as -1 from an empty drop-down, before load reads
    // ids_[index].
    if (index < 0 || index >= static_cast<int>(names_.size()))
        return;
    selected_ = index;
    load(index);
    changed.notify();
}

void FunctionPageRules::load(int index) {
    // A record that cannot be read (another program removed it) leaves the page as it is.
    const std::optional<LibraryFunction> function = library_.read(ids_[index]);
    if (!function)
        return;
    expression_ = function->expression;
    domain_ = function->domain;
    constants_ = function->constants;
    // The library stores 1 or 2; anything above 1 is taken as the Tavel form.
    form_ = function->form > 1 ? Tavel : Normal;
    // The coefficients belong to the entry, not to the library: they can be typed for a
    // library function in the Tavel form.
    coefficientsBox_ = {form_ != Normal, form_ != Normal};
}

void FunctionPageRules::useLibrary(bool library) {
    useLibrary_ = library;
    applyEnablingRule();
    changed.notify();
}

void FunctionPageRules::chooseForm(int index) {
    // Ignored in the library mode, where the form comes from the loaded function, and for any
    // index but 0 or 1.
    if (useLibrary_ || (index != Normal && index != Tavel))
        return;
    form_ = index;
    applyFormRule();
    changed.notify();
}

void FunctionPageRules::applyEnablingRule() {
    const bool typed = !useLibrary_;
    expressionBox_.enabled = typed;
    domainBox_.enabled = typed;
    constantsBox_.enabled = typed;
    // In the temporary mode the form decides the constants and coefficients boxes. In the library
    // mode the coefficients box is left as load or the last form rule set it.
    if (typed) {
        expressionBox_.white = true;
        domainBox_.white = true;
        applyFormRule();
    } else {
        expressionBox_.white = false;
        domainBox_.white = false;
        constantsBox_.white = false;
    }
}

void FunctionPageRules::applyFormRule() {
    const bool tavel = form_ != Normal;
    constantsBox_ = {tavel, tavel};
    coefficientsBox_ = {tavel, tavel};
}

// The edit calls only store the text and do not notify, because the box already shows it.
void FunctionPageRules::editExpression(const std::string& text) {
    expression_ = text;
}

void FunctionPageRules::editDomain(const std::string& text) {
    domain_ = text;
}

void FunctionPageRules::editConstants(const std::string& text) {
    constants_ = text;
}

void FunctionPageRules::editCoefficients(const std::string& text) {
    coefficients_ = text;
}

void FunctionPageRules::add() {
    const bool tavel = form_ != Normal;
    // style.functionText puts the style fields before the expression, and the span is 0 for a
    // function. The texts stay after adding, so the same function can be added again.
    const DrawEntry entry{style.functionText(expression_), EntryType::Function,
                          tavel ? FormulaForm::Tavel : FormulaForm::Normal, domain_, 0.0f};
    std::optional<TavelTexts> tavelTexts;
    if (tavel)
        tavelTexts = TavelTexts{coefficients_, constants_};
    appender_.AppendEntry(entry, tavelTexts);
    state_.documentModified = true;
}

} // namespace mivaro
