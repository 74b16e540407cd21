#pragma once

#include "document/DrawEntry.h"

#include <cstddef>
#include <optional>
#include <string>

namespace mivaro {

// The Tavel values typed with a new Tavel-form entry, comma-separated as on the design window's
// pages: the coefficients (slots a..j; the parametric page has none) and the constants (A..J).
struct TavelTexts {
    std::optional<std::string> coefficients;
    std::string constants;
};

// AppendEntry: the one way the tools and the design window's pages add an entry. The entry
// becomes the record grid's last row (an empty record's blank row takes the first entry) and
// the drawing record's last entry, and the document is marked modified. With `tavel` the entry
// first gets its Tavel column (AppendTavelColumn), numbered like the entry.
class EntryAppender {
public:
    virtual ~EntryAppender() = default;
    // The new entry's number, counted from 1.
    virtual std::size_t AppendEntry(const DrawEntry& entry,
                                    const std::optional<TavelTexts>& tavel) = 0;
};

} // namespace mivaro
