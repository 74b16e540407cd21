/*
 * Removes a variable by its 1-based position; 0 or a position past the end throws
 * std::out_of_range.
 */
#include "document/Variable.h"

#include <stdexcept>

namespace mivaro {

void VariableList::remove(std::size_t position) {
    if (position < 1 || position > items_.size())
        throw std::out_of_range("VariableList::remove");
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position - 1));
}

} // namespace mivaro
