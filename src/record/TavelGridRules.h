#pragma once

#include "record/GridRules.h"

#include <array>
#include <optional>
#include <string>

namespace mivaro {

class Dialogs;
struct ApplicationState;
struct Document;

// The grid "“Tavel式”变量": one line per Tavel column (field 0 its entry number, fields 1 to 20
// the slots "a".."j", "A".."J"). Without Tavel columns it shows one scratch line labelled "数据",
// whose values live only here until the first Tavel column takes them.
class TavelGridRules final : public GridRules {
public:
    static constexpr int SlotFields = 20;

    TavelGridRules(Document& document, ApplicationState& state, Dialogs& dialogs);

    int lineCount() const override;
    int fieldCount() const override { return SlotFields + 1; }
    std::string text(int line, int field) const override;
    std::string fieldHeading(int field) const override;
    bool isEditable(int field) const override { return field >= 1 && field <= SlotFields; }

    // RefreshWindows: the document was replaced; the scratch line starts blank.
    void refresh();

    // The record grid keeps the Tavel data in step with the entries' forms through these.
    // Gives entry `entryNumber` a Tavel column, in entry-number order, unless it has one; the
    // first column takes the scratch line's values, later ones start at 0.
    void createColumnFor(int entryNumber);
    // Removes the entry's column; when none remains, the scratch line keeps showing its values.
    void removeColumnFor(int entryNumber);
    // Entry `deletedNumber` left the record: the columns of later entries follow them up.
    void renumberAfterDelete(int deletedNumber);

    // AppendTavelColumn: a column for the new last entry `entryNumber`, its slots 1 to 10 from
    // the comma-separated `coefficients` and 11 to 20 from `constants` (at most 10 values each,
    // read with LeadingNumber; slots not given are 0).
    void appendColumn(int entryNumber, const std::optional<std::string>& coefficients,
                      const std::string& constants);

protected:
    void finishEdit(GridCell cell, const std::string& text) override;
    void deleteAt(GridCell cell) override;

private:
    void insertColumn(std::size_t position, int entryNumber,
                      const std::array<double, SlotFields>& values);
    void setSlot(std::size_t position, std::size_t slot, double value, const char* caption);

    Document& document_;
    ApplicationState& state_;
    Dialogs& dialogs_;
    std::array<std::string, SlotFields> scratch_;
};

} // namespace mivaro
