/*
 * Removes one entry by its 1-based number and throws out_of_range for 0 or numbers past the end.
 */
#include "document/DrawingRecord.h"

#include <stdexcept>

namespace mivaro {

void DrawingRecord::remove(std::size_t number) {
    if (number < 1 || number > entries_.size())
        throw std::out_of_range("DrawingRecord::remove");
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(number - 1));
}

} // namespace mivaro
