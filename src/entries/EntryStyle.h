#pragma once

// A curve's own label, colour and pen width, and a figure's own colour and width: the texts
// before the first "=" of a function or parametric entry ("f(x){#FF0000,2}=x^2") and the fields
// after the last known one of LINE, BOX and ELLIPSE ("LINE(M,0,0,1,1,#FF0000,2)"). Texts
// without them draw as they always did.

#include "document/DrawEntry.h"

#include <optional>
#include <string>
#include <string_view>

namespace mivaro {

struct DocumentSettings;

constexpr int MaxStyleWidth = 100;

// What an entry draws with instead of the foreground colour and the pen size.
struct EntryStyle {
    std::optional<int> colour;
    std::optional<int> width; // pixels, 1 to MaxStyleWidth

    bool empty() const { return !colour && !width; }
    bool operator==(const EntryStyle&) const = default;
};

// The prefix of a function text or of a parametric text's x part: "LABEL{COLOUR,WIDTH}=",
// "LABEL{COLOUR}=" or "LABEL=". A style that cannot be read is no style.
struct EntryPrefix {
    std::string labelText; // the text before "{" (or "="), trimmed, kept when the style changes
    std::string label;     // labelText, unless it names "x", "y" or the parameter
    EntryStyle style;
    bool styleUnreadable = false;
};
EntryPrefix ParseEntryPrefix(std::string_view text, std::string_view parameterName);

// The prefix of an entry: of the text of a function (any type but figure, parametric and
// text), of the x part of a parametric text. Other entries have none.
EntryPrefix EntryPrefixOf(const DrawEntry& entry, std::string_view parameterName);

// The text with its prefix replaced: `labelText`, then the style in braces when it is not empty,
// then "=", then what followed the old prefix (the whole text when it had none). Without a
// label and a style that is the expression alone. A parametric text has it in its x part.
std::string WithEntryPrefix(std::string_view text, std::string_view labelText,
                            const EntryStyle& style);
std::string WithParametricPrefix(std::string_view text, std::string_view labelText,
                                 const EntryStyle& style);

// The trailing style of a LINE, BOX or ELLIPSE argument text (head in upper case): colour and
// width after the last known field. Other heads have none.
struct FigureStyle {
    EntryStyle style;
    bool unreadable = false;
};
FigureStyle ParseFigureStyle(std::string_view head, std::string_view arguments);

// A LINE, BOX or ELLIPSE text with its trailing fields replaced by `style` (none when empty).
// Other texts are returned unchanged.
std::string WithFigureStyle(std::string_view text, const EntryStyle& style);

// The style an entry draws with, for any entry type.
EntryStyle StyleOfEntry(const DrawEntry& entry, std::string_view parameterName);

// Whether the entry can carry a style (functions, parametric curves, LINE, BOX, ELLIPSE).
bool EntryTakesStyle(const DrawEntry& entry);

// The colour an entry's lines or text take in a Draw; none for pictures and empty entries.
std::optional<int> EffectiveEntryColour(const DrawEntry& entry, const DocumentSettings& settings);

} // namespace mivaro
