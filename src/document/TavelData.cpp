/*
 * Maintains the list of Tavel columns: linear lookup by entry number, insertion at a 1-based
 * position, removal and renumbering. Lookups scan the whole list and take the first match, so
 * out-of-order or repeated entry numbers read from a file still resolve.
 */
#include "document/TavelData.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace mivaro {

const TavelColumn* TavelData::find(int entryNumber) const {
    auto it = std::find_if(columns_.begin(), columns_.end(),
                           [&](const TavelColumn& c) { return c.entryNumber == entryNumber; });
    return it == columns_.end() ? nullptr : &*it;
}

TavelColumn* TavelData::find(int entryNumber) {
    // Reuses the const search; the const_cast only undoes the constness that std::as_const added.
    return const_cast<TavelColumn*>(std::as_const(*this).find(entryNumber));
}

void TavelData::insert(std::size_t position, TavelColumn column) {
    // Position 1 puts the column first and size()+1 appends; any other value throws, so an empty
    // list accepts only 1.
    if (position < 1 || position > columns_.size() + 1)
        throw std::out_of_range("TavelData::insert");
    columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(position - 1),
                    std::move(column));
}

bool TavelData::removeEntry(int entryNumber) {
    auto it = std::find_if(columns_.begin(), columns_.end(),
                           [&](const TavelColumn& c) { return c.entryNumber == entryNumber; });
    if (it == columns_.end())
        return false;
    columns_.erase(it);
    return true;
}

void TavelData::renumberAfterDelete(int deletedNumber) {
    for (TavelColumn& column : columns_)
        if (column.entryNumber > deletedNumber)
            --column.entryNumber;
}

} // namespace mivaro
