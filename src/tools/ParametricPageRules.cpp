/*
 * Stores the parametric page's texts and form and builds its entry for the appender. Only
 * chooseForm notifies the page.
 */
#include "tools/ParametricPageRules.h"

#include "document/ApplicationState.h"
#include "document/NumberText.h"
#include "record/EntryAppender.h"

#include <algorithm>
#include <limits>

namespace mivaro {

ParametricPageRules::ParametricPageRules(ApplicationState& state, EntryAppender& appender)
    : state_(state), appender_(appender) {}

void ParametricPageRules::chooseForm(int index) {
    if (index != Normal && index != Tavel)
        return;
    form_ = index;
    changed.notify();
}

void ParametricPageRules::add() {
    const bool tavel = form_ != Normal;
    // An x of "cos(t)" and a y of "sin(t)" are joined as "cos(t);sin(t)" and passed to
    // style.parametricText.
    const DrawEntry entry{style.parametricText(x_ + ";" + y_), EntryType::Parametric,
                          tavel ? FormulaForm::Tavel : FormulaForm::Normal, range_,
                          StepAsSpan(step_)};
    std::optional<TavelTexts> tavelTexts;
    if (tavel)
        tavelTexts = TavelTexts{std::nullopt, constants_};
    appender_.AppendEntry(entry, tavelTexts);
    state_.documentModified = true;
}

float StepAsSpan(const std::string& text) {
    // Clamping in double before the cast keeps out-of-range values defined: a step read as 1e40
    // becomes the largest float, about 3.4e38.
    constexpr double Largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(LeadingNumber(text), -Largest, Largest));
}

} // namespace mivaro
