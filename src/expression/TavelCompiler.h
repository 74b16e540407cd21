// The Tavel form: four-character instructions over the 20 slots of an entry's Tavel column.
#pragma once

#include "expression/CompiledExpression.h"

#include <string_view>

namespace mivaro {

struct Document;

// Replaces `compiled` with the instructions of a Tavel text (the part after "="). Slot values
// are copied from the document's first Tavel column of entry `entryNumber` now. False, with
// `compiled` emptied, for a text shorter than four characters or an entry without a column.
bool CompileTavel(std::string_view text, int entryNumber, const Document& document,
                  CompiledExpression& compiled);

} // namespace mivaro
