// The rule for the names a user may give to a variable or to the parametric parameter.
#pragma once

#include <cstddef>
#include <string_view>

namespace mivaro {

struct Document;

// True when `name` may be used: as the new parameterName when `forParameter`, otherwise as the
// name of a document variable. `editedVariable` is the position (from 1) of the variable whose
// name is being edited, which is not compared with itself; 0 for none.
bool IsValidVariableName(std::string_view name, bool forParameter, const Document& document,
                         std::size_t editedVariable = 0);

} // namespace mivaro
