/*
 * Appends a draw entry through the record window once forwardTo has named one, and otherwise
 * straight into the document's record and Tavel columns.
 */
#include "shell/DocumentRecordAppender.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "document/NumberText.h"
#include "render/EntrySyntax.h"

namespace mivaro {
namespace {

// Up to ten comma-separated numbers into slots first..first + 9.
void FillSlots(TavelColumn& column, const std::string& text, std::size_t first) {
    // Fields past the tenth are ignored, and slots with no field keep the value a new TavelColumn
    // starts with.
    const std::vector<std::string> parts = SplitFields(text, ',');
    for (std::size_t i = 0; i < parts.size() && i < 10; ++i)
        column.coefficients[first + i] = LeadingNumber(parts[i]);
}

} // namespace

std::size_t DocumentRecordAppender::AppendEntry(const DrawEntry& entry,
                                                const std::optional<TavelTexts>& tavel) {
    if (recordWindow_)
        return recordWindow_->AppendEntry(entry, tavel);
    // Entry numbers count from 1, so the first entry in an empty record is number 1, and its Tavel
    // column carries the same number.
    const std::size_t number = document_.record.size() + 1;
    if (tavel) {
        TavelColumn column;
        column.entryNumber = static_cast<int>(number);
        // Coefficients are optional and go into slots 0–9. Constants always go into slots 10–19,
        // so a column without coefficients still has its constants there.
        if (tavel->coefficients)
            FillSlots(column, *tavel->coefficients, 0);
        FillSlots(column, tavel->constants, 10);
        document_.tavel.append(column);
    }
    document_.record.append(entry);
    state_.documentModified = true;
    return number;
}

} // namespace mivaro
