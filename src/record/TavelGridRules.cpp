/*
 * Supplies the grid for Tavel columns, where grid line n shows the column at 1-based position n of
 * document_.tavel. While no column exists, the grid shows one scratch line whose slot texts live
 * only in scratch_. createColumnFor hands those values to the first column through insertColumn,
 * and removeColumnFor copies the last column's values back before removing it. Each document edit
 * goes through changeLog(), and the grid is notified with the aboutToInsert/inserted,
 * aboutToRemove/removed or changed calls that match how the line count moves.
 */
#include "record/TavelGridRules.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "document/DocumentChange.h"
#include "document/NumberText.h"
#include "entries/EntrySyntax.h"
#include "platform/Dialogs.h"
#include "platform/TranslatableText.h"

#include <algorithm>

namespace mivaro {
namespace {

// Each comma-separated text fills half of the 20 slots, so the constants start at slot index 10.
constexpr int ValuesPerText = 10;

// Up to ten values of a comma-separated text into slots first.. of `values`; a part that is no
// number gives 0, parts past the tenth are dropped.
void ReadValues(const std::string& text, std::array<double, TavelSlotCount>& values,
                std::size_t first) {
    const std::vector<std::string> parts = SplitFields(text, ',');
    // With twelve parts and first = 10, count is 10, so the writes end at index 19, the last slot.
    const std::size_t count = std::min<std::size_t>(parts.size(), ValuesPerText);
    for (std::size_t i = 0; i < count; ++i)
        values[first + i] = LeadingNumber(parts[i]);
}

} // namespace

TavelGridRules::TavelGridRules(Document& document, ApplicationState& state, Dialogs& dialogs)
    : document_(document), state_(state), dialogs_(dialogs) {}

int TavelGridRules::lineCount() const {
    // The grid never shows zero lines, because the scratch line stands in while there are no
    // columns.
    return std::max(1, static_cast<int>(document_.tavel.size()));
}

std::string TavelGridRules::text(int line, int field) const {
    const TavelData& tavel = document_.tavel;
    // Lines are 1-based, and fields run from 0 (the entry number) to SlotFields.
    if (field < 0 || field > SlotFields || line < 1)
        return {};
    if (tavel.empty()) {
        if (line != 1)
            return {};
        // Scratch field k shows scratch_[k - 1], so field 1 reads scratch_[0].
        return field == 0 ? dialogs_.translate("TavelGridRules", "数据")
                          : scratch_[static_cast<std::size_t>(field - 1)];
    }
    if (static_cast<std::size_t>(line) > tavel.size())
        return {};
    // Positions in the Tavel data are 1-based like grid lines, so line needs no shift here.
    const TavelColumn& column = tavel.at(static_cast<std::size_t>(line));
    if (field == 0)
        return std::to_string(column.entryNumber);
    return FormatNumber(column.coefficients[static_cast<std::size_t>(field - 1)]);
}

std::string TavelGridRules::fieldHeading(int field) const {
    if (field == 0)
        return dialogs_.translate("TavelGridRules", "变量名称");
    // Field 1 gives 'a' and field 10 gives 'j'; field 11 gives 'A' and field 20 gives 'J'.
    if (field >= 1 && field <= 10)
        return std::string(1, static_cast<char>('a' + field - 1));
    if (field >= 11 && field <= SlotFields)
        return std::string(1, static_cast<char>('A' + field - 11));
    return {};
}

void TavelGridRules::refresh() {
    // The reset is bracketed so views drop every old line before the new document's lines are
    // read.
    aboutToReset();
    scratch_ = {};
    moveCursor(0, 0);
    resetDone();
}

void TavelGridRules::insertColumn(std::size_t position, int entryNumber,
                                  const std::array<double, SlotFields>& values) {
    TavelData& tavel = document_.tavel;
    // The grid keeps one line when the scratch line becomes a column, so only that line is
    // refreshed, with no insert notification.
    if (tavel.empty()) {
        // The scratch line turns into the first column's line.
        InsertTavelColumn(document_, changeLog(), 1, TavelColumn{entryNumber, values});
        scratch_ = {};
        changed(1);
        return;
    }
    const int line = static_cast<int>(position);
    // Views are told before the data changes, and the new line number equals the 1-based position.
    aboutToInsert(line, line);
    InsertTavelColumn(document_, changeLog(), position, TavelColumn{entryNumber, values});
    inserted();
}

void TavelGridRules::createColumnFor(int entryNumber) {
    TavelData& tavel = document_.tavel;
    if (tavel.empty()) {
        std::array<double, SlotFields> values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = LeadingNumber(scratch_[i]);
        insertColumn(1, entryNumber, values);
        return;
    }
    // An entry that already has a column gets no second one.
    if (tavel.find(entryNumber))
        return;
    const auto& columns = tavel.columns();
    // For example, with columns for entries 2, 5 and 9, entry 7 finds the column for 9 at index 2
    // and is inserted at position 3. When no column is larger, the new column goes after the last
    // one.
    const auto later = std::find_if(columns.begin(), columns.end(), [&](const TavelColumn& c) {
        return c.entryNumber > entryNumber;
    });
    insertColumn(static_cast<std::size_t>(later - columns.begin()) + 1, entryNumber, {});
}

void TavelGridRules::removeColumnFor(int entryNumber) {
    TavelData& tavel = document_.tavel;
    const auto& columns = tavel.columns();
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const TavelColumn& c) {
        return c.entryNumber == entryNumber;
    });
    if (found == columns.end())
        return;
    // Removing the last column leaves the line count at 1, so the line is refreshed rather than
    // removed.
    if (tavel.size() == 1) {
        // The grid goes back to its scratch line, which keeps showing the values.
        for (int field = 1; field <= SlotFields; ++field)
            scratch_[static_cast<std::size_t>(field - 1)] = text(1, field);
        RemoveTavelColumn(document_, changeLog(), 1);
        changed(1);
        return;
    }
    const int line = static_cast<int>(found - columns.begin()) + 1;
    aboutToRemove(line, line);
    RemoveTavelColumn(document_, changeLog(), static_cast<std::size_t>(line));
    removed();
}

void TavelGridRules::renumberAfterDelete(int deletedNumber) {
    if (document_.tavel.empty())
        return;
    RenumberTavelAfterDelete(document_, changeLog(), deletedNumber);
    // Renumbering may touch any column, so every line is refreshed.
    changed(1, lineCount());
}

void TavelGridRules::appendColumn(int entryNumber, const std::optional<std::string>& coefficients,
                                  const std::string& constants) {
    std::array<double, SlotFields> values{};
    if (coefficients)
        ReadValues(*coefficients, values, 0);
    ReadValues(constants, values, ValuesPerText);

    TavelData& tavel = document_.tavel;
    // The new entry is the last one, so its column normally goes last. A file may hold columns
    // of entries that do not exist; the new column still keeps the order and stays unique.
    if (const TavelColumn* existing = tavel.find(entryNumber)) {
        // The offset of the found column in the contiguous storage, plus 1, gives its position.
        const auto position = static_cast<std::size_t>(existing - tavel.columns().data()) + 1;
        // Replacing the column in place keeps both the order and the line count.
        ReplaceTavelColumn(document_, changeLog(), position, TavelColumn{entryNumber, values});
        changed(static_cast<int>(position));
        return;
    }
    const auto& columns = tavel.columns();
    const auto later = std::find_if(columns.begin(), columns.end(), [&](const TavelColumn& c) {
        return c.entryNumber > entryNumber;
    });
    insertColumn(static_cast<std::size_t>(later - columns.begin()) + 1, entryNumber, values);
}

void TavelGridRules::setSlot(std::size_t position, std::size_t slot, double value,
                             const char* caption) {
    // The ChangeStep lives until the method returns, so the replacement is recorded under one
    // caption.
    const ChangeStep step(changeLog(), caption);
    // The column is copied, one slot is changed, and the whole column is written back.
    TavelColumn column = document_.tavel.at(position);
    column.coefficients[slot] = value;
    ReplaceTavelColumn(document_, changeLog(), position, column);
}

void TavelGridRules::finishEdit(GridCell cell, const std::string& text) {
    const double value = LeadingNumber(text);
    const auto slot = static_cast<std::size_t>(cell.field - 1);
    // With no column, the scratch text is stored in formatted form, so it reads like a column
    // value.
    if (document_.tavel.empty())
        scratch_[slot] = FormatNumber(value);
    else
        setSlot(static_cast<std::size_t>(cell.line), slot, value,
                QT_TRANSLATE_NOOP("UndoCaption", "编辑数据"));
    changed(cell.line);
    state_.documentModified = true;
}

void TavelGridRules::deleteAt(GridCell cell) {
    // Field 0 (the entry number) is not editable, so nothing is asked or changed.
    if (!isEditable(cell.field))
        return;
    // The question shows the slot heading and its current text, for example "a" and "1.5".
    const std::string question =
        FillText(dialogs_.translate("TavelGridRules", "确认是否删除变量\r\n%1=%2"),
                 {fieldHeading(cell.field), text(cell.line, cell.field)});
    if (dialogs_.showMessage(question, dialogs_.translate("TavelGridRules", "确认删除"),
                             MessageButtons::YesNo, MessageIcon::Warning) == MessageResult::Yes) {
        const auto slot = static_cast<std::size_t>(cell.field - 1);
        if (document_.tavel.empty())
            scratch_[slot] = "0";
        else
            setSlot(static_cast<std::size_t>(cell.line), slot, 0.0,
                    QT_TRANSLATE_NOOP("UndoCaption", "删除数据"));
        changed(cell.line);
    }
    state_.documentModified = true;
}

} // namespace mivaro
