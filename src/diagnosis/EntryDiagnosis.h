// What the program reads in an entry of the drawing record, where that differs from what its
// text suggests, and the text that most likely means what the user meant. The record window,
// the design pages and `mivaro-cli check` show it; Draw itself stays silent as it always was.
#pragma once

#include "document/ApplicationState.h"
#include "document/UiText.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivaro {

class FileStore;
struct Document;
struct DrawEntry;

enum class DiagnosisLevel {
    None,    // nothing to say
    Note,    // a reading worth knowing
    Warning, // the entry draws, but not what its text suggests
    Error,   // the entry draws nothing
};

// The text of an entry that a finding's range or suggestion concerns.
enum class DiagnosisField { Expression, Domain };

struct Finding {
    DiagnosisLevel level = DiagnosisLevel::Note;
    std::string kind; // stable ASCII name, such as "ignored-text"
    DiagnosisField field = DiagnosisField::Expression;
    std::size_t from = 0; // code points into the field's text, `to` exclusive
    std::size_t to = 0;
    std::string message; // for the user, in Chinese: `text` untranslated
    UiText text;         // the same, for the interface to translate
    // The whole replacement text of `suggestionField`, when there is one.
    std::optional<std::string> suggestion;
    DiagnosisField suggestionField = DiagnosisField::Expression;
};

struct EntryDiagnosis {
    DiagnosisLevel level = DiagnosisLevel::None; // the highest level of the findings
    std::vector<Finding> findings;

    // The messages, one per line (the first ones of a long list, and how many there are).
    std::string reason() const;
    UiText reasonText() const;
};

// What a diagnosis needs beyond the document.
struct DiagnosisContext {
    // The canvas the curves are checked against (off-canvas, out-of-domain).
    int canvasWidth = 576;
    int canvasHeight = 344;
    // Pictures of IMAGE entries are looked for only with both.
    const FileStore* files = nullptr;
    const PictureLibrary* pictures = nullptr;
    // Whether picture file bytes can be drawn; without it every non-empty file counts.
    std::function<bool(std::string_view bytes)> pictureReadable;
};

// Looks at entry `number` (from 1) as Draw would read it, with the document's variables,
// parameter name and Tavel data as they are now. An entry with an empty text is no fault: Draw
// skips it. Costs a compile and a trial plot of the entry, so callers ask only for the rows they
// show.
EntryDiagnosis DiagnoseEntry(const Document& document, std::size_t number,
                             const DiagnosisContext& context = {});

// The same for an entry that is not (yet) in the record, such as the text of a design page.
// `number` finds its Tavel column.
EntryDiagnosis DiagnoseEntryText(const Document& document, const DrawEntry& entry,
                                 std::size_t number, const DiagnosisContext& context = {});

// The stable name of a level: "error", "warning", "note" ("" for none).
std::string_view LevelName(DiagnosisLevel level);

} // namespace mivaro
