#pragma once

#include "record/GridRules.h"

#include <functional>
#include <vector>

namespace mivaro {

class Dialogs;
struct ApplicationState;
struct Document;

// The fields of a variables grid line (a column on the screen: the grid lies on its side).
enum VariableField { NameField = 0, ValueField = 1, VariableFieldCount = 2 };

// The grid "变量": one line per variable, or one blank line while there is none. A value shows
// in display form once the variable has a name, or once it was typed since the grid was last
// filled; variables added with "添加" start without either.
class VariableGridRules final : public GridRules {
public:
    VariableGridRules(Document& document, ApplicationState& state, Dialogs& dialogs);

    int lineCount() const override;
    int fieldCount() const override { return VariableFieldCount; }
    std::string text(int line, int field) const override;
    std::string fieldHeading(int field) const override;

    // "添加": a line for a variable without name and with value 0; an empty list gets two, the
    // first standing for the blank line.
    void addLine();
    // RefreshWindows: the document was replaced.
    void refresh();

    // Called after every change of the variables, which changes what expressions mean.
    void setVariablesChanged(std::function<void()> callback) {
        variablesChanged_ = std::move(callback);
    }

protected:
    void finishEdit(GridCell cell, const std::string& text) override;
    void deleteAt(GridCell cell) override;

private:
    bool valueShown(int line) const;
    void notifyVariablesChanged();

    Document& document_;
    ApplicationState& state_;
    Dialogs& dialogs_;
    std::function<void()> variablesChanged_;
    // Per variable: a value was typed for it since the grid was filled.
    std::vector<bool> valueTyped_;
};

} // namespace mivaro
