#pragma once

#include "document/DrawEntry.h"

#include <cstddef>
#include <optional>
#include <string>

namespace mivaro {

// The Tavel values typed with a new Tavel-form entry, comma-separated as on the design window's
// pages: the coefficients (slots a..j; the parametric page has none) and the constants (A..J).
// Each text gives at most 10 values, read with LeadingNumber ("" gives none, a part that is no
// number gives 0); slots not given are 0. Line breaks are no separators.
struct TavelTexts {
    std::optional<std::string> coefficients;
    std::string constants;
};

// AppendEntry: the one way the tools and the design window's pages add an entry.
//  - The entry (a copy, texts as given) becomes the drawing record's last entry and the record
//    grid's last line; an empty record's placeholder line takes the first entry, so no line is
//    added for it. The grid shows the entry's own fields; it holds no texts of its own.
//  - An entry in the Tavel form (a function or parametric entry of a page whose form is
//    "Tavel式") first gets its Tavel column (AppendTavelColumn), numbered like the entry, with the
//    values of `tavel`, or all 0 without it. `tavel` is ignored for every other form. The first
//    Tavel column is shown on the Tavel grid's scratch line "数据" (what was typed there gives
//    way to its values); later ones add lines.
//  - The document is marked modified. Nothing is drawn: the producer draws what belongs on the
//    canvas at once, the rest appears at the next Draw.
class EntryAppender {
public:
    virtual ~EntryAppender() = default;
    // The new entry's number, counted from 1.
    virtual std::size_t AppendEntry(const DrawEntry& entry,
                                    const std::optional<TavelTexts>& tavel) = 0;
};

} // namespace mivaro
