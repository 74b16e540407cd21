// Why an entry of the drawing record draws nothing, or draws less than its text suggests. The
// record window shows this beside the entry; Draw itself stays silent as it always was.
#pragma once

#include <cstddef>
#include <string>

namespace mivaro {

struct Document;

enum class DiagnosisLevel {
    None,    // nothing to say
    Warning, // the entry draws, but part of its text counts as 0
    Error,   // the entry draws nothing
};

struct EntryDiagnosis {
    DiagnosisLevel level = DiagnosisLevel::None;
    std::string reason; // for the user; empty with DiagnosisLevel::None
};

// Looks at entry `number` (from 1) as Draw would read it, with the document's variables, parameter
// name and Tavel data as they are now. An entry with an empty text is no fault: Draw skips it.
// Costs one compile of the entry's text, so callers ask only for the rows they show.
EntryDiagnosis DiagnoseEntry(const Document& document, std::size_t number);

} // namespace mivaro
