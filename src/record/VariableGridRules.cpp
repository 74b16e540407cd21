/*
 * Supplies the variables grid, where line n shows the variable at 1-based position n of
 * document_.variables. valueTyped_ runs in parallel with the variables at index n - 1 and,
 * together with a non-empty name, decides whether a value is shown. finishEdit validates the name,
 * writes the change inside a ChangeStep, and then calls the variablesChanged_ callback. refresh
 * realigns valueTyped_ with a replaced document.
 */
#include "record/VariableGridRules.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "document/DocumentChange.h"
#include "document/NumberText.h"
#include "expression/VariableName.h"
#include "platform/Dialogs.h"
#include "platform/TranslatableText.h"

#include <algorithm>

namespace mivaro {

VariableGridRules::VariableGridRules(Document& document, ApplicationState& state, Dialogs& dialogs)
    : document_(document), state_(state), dialogs_(dialogs) {}

int VariableGridRules::lineCount() const {
    // At least one line is shown, so an empty list still offers a blank line to type into.
    return std::max(1, static_cast<int>(document_.variables.size()));
}

bool VariableGridRules::valueShown(int line) const {
    const auto index = static_cast<std::size_t>(line - 1);
    // valueTyped_ can be shorter than the list, so a missing entry counts as not typed.
    return !document_.variables.at(static_cast<std::size_t>(line)).name.empty() ||
           (index < valueTyped_.size() && valueTyped_[index]);
}

std::string VariableGridRules::text(int line, int field) const {
    const VariableList& variables = document_.variables;
    if (line < 1 || static_cast<std::size_t>(line) > variables.size())
        return {};
    const Variable& variable = variables.at(static_cast<std::size_t>(line));
    if (field == NameField)
        return variable.name;
    // A variable added without a name and not yet typed shows a blank value instead of "0".
    if (field == ValueField && valueShown(line))
        return FormatNumber(variable.value);
    return {};
}

std::string VariableGridRules::fieldHeading(int field) const {
    if (field == NameField)
        return dialogs_.translate("VariableGridRules", "变量名称");
    return field == ValueField ? dialogs_.translate("VariableGridRules", "数值") : "";
}

void VariableGridRules::finishEdit(GridCell cell, const std::string& edited) {
    VariableList& variables = document_.variables;
    const int line = cell.line;
    // An edit on the blank line of an empty list becomes the insertion of the first variable.
    const bool wasEmpty = variables.empty();
    // When the value is edited, the line's current name is checked again, since it is written back
    // as well.
    const std::string name = cell.field == NameField ? edited : text(line, NameField);
    if (!IsValidVariableName(name, false, document_, static_cast<std::size_t>(line))) {
        // The old name stays; the grid shows it again.
        changed(line);
        dialogs_.showMessage(dialogs_.translate("VariableGridRules", "非法的变量名称输入！"),
                             dialogs_.translate("VariableGridRules", "错误"), MessageButtons::Ok,
                             MessageIcon::Warning);
        state_.documentModified = true;
        return;
    }
    // For a first variable created from a name edit, the value keeps the Variable default.
    Variable variable;
    variable.name = name;
    // The value is read back only when it was edited: its display text may be rounded.
    if (cell.field == ValueField)
        variable.value = LeadingNumber(edited);
    else if (!wasEmpty)
        variable.value = variables.at(static_cast<std::size_t>(line)).value;

    {
        // The inner scope closes the change step before the grid and the callback are notified.
        const ChangeStep step(changeLog(), QT_TRANSLATE_NOOP("UndoCaption", "编辑变量"));
        if (wasEmpty)
            InsertVariable(document_, changeLog(), 1, std::move(variable));
        else
            ReplaceVariable(document_, changeLog(), static_cast<std::size_t>(line),
                            std::move(variable));
    }
    // The new entries start as not typed, so after the first insertion into an empty list the size
    // is 1.
    valueTyped_.resize(variables.size(), false);
    if (cell.field == ValueField)
        valueTyped_[static_cast<std::size_t>(line - 1)] = true;
    changed(line);
    state_.documentModified = true;
    notifyVariablesChanged();
}

void VariableGridRules::addLine() {
    const ChangeStep step(changeLog(), QT_TRANSLATE_NOOP("UndoCaption", "添加变量"));
    VariableList& variables = document_.variables;
    if (variables.empty()) {
        InsertVariable(document_, changeLog(), 1, Variable{});
        changed(1);
    }
    // The line number is the size plus 1, for example 2 right after the empty-list case.
    const int line = static_cast<int>(variables.size()) + 1;
    aboutToInsert(line, line);
    InsertVariable(document_, changeLog(), variables.size() + 1, Variable{});
    inserted();
    valueTyped_.resize(variables.size(), false);
    state_.documentModified = true;
}

void VariableGridRules::deleteAt(GridCell cell) {
    const int line = cell.line;
    const std::string question =
        FillText(dialogs_.translate("VariableGridRules", "确认是否删除变量\r\n%1=%2"),
                 {text(line, NameField), text(line, ValueField)});
    if (dialogs_.showMessage(question, dialogs_.translate("VariableGridRules", "确认删除"),
                             MessageButtons::YesNo, MessageIcon::Warning) == MessageResult::Yes) {
        const ChangeStep step(changeLog(), QT_TRANSLATE_NOOP("UndoCaption", "删除变量"));
        VariableList& variables = document_.variables;
        // With fewer than two variables the grid still keeps one line, so it is refreshed instead
        // of removed.
        if (variables.size() < 2) {
            if (!variables.empty())
                RemoveVariable(document_, changeLog(), 1);
            valueTyped_.clear();
            changed(1);
        } else {
            aboutToRemove(line, line);
            RemoveVariable(document_, changeLog(), static_cast<std::size_t>(line));
            if (static_cast<std::size_t>(line - 1) < valueTyped_.size())
                valueTyped_.erase(valueTyped_.begin() + (line - 1));
            removed();
        }
        notifyVariablesChanged();
    }
    state_.documentModified = true;
}

void VariableGridRules::refresh() {
    aboutToReset();
    // Every variable of the new document starts as not typed.
    valueTyped_.assign(document_.variables.size(), false);
    moveCursor(0, 0);
    resetDone();
}

void VariableGridRules::notifyVariablesChanged() {
    // The callback is optional; without one, nothing is notified.
    if (variablesChanged_)
        variablesChanged_();
}

} // namespace mivaro
