/*
 * Makes a copy of a document that draws the same picture at `scale` times the size. Unit sizes,
 * margins and origin are multiplied. Screen-coordinate places and sizes in text and figure entries
 * are multiplied too, while entries flagged for math coordinates are left alone, since the scaled
 * units already move them. Each scaled field keeps its text after its leading number, so readers
 * split it as before.
 */
#include "render/ExportScaling.h"

#include "document/NumberText.h"
#include "entries/EntrySyntax.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace mivaro {
namespace {

int ScaledInt(int value, int scale) {
    // The product is taken in 64 bits and clamped, so an overflow saturates; 2^30 times 4 becomes
    // INT_MAX.
    const std::int64_t scaled = std::int64_t{value} * scale;
    return static_cast<int>(std::clamp<std::int64_t>(scaled, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The leading number of the field multiplied; the rest of the field stays as it was. A field
// without a number reads 0 and so stays as it is.
void ScaleField(std::string& field, int scale) {
    const std::size_t length = LeadingNumberLength(field);
    if (length == 0)
        return;
    // For "12px" at scale 3, the leading "12" becomes "36" and "px" stays.
    field = FormatRoundTrip(LeadingNumber(field) * scale) + field.substr(length);
}

std::string Joined(const std::vector<std::string>& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += ',';
        text += fields[i];
    }
    return text;
}

// Splits as the reader of the entry does, scales the named fields, and joins again.
std::string ScaledFields(std::string_view text, int limit, std::initializer_list<std::size_t> which,
                         int scale) {
    // The limit matches the entry reader's, so the fields line up with what the reader sees.
    std::vector<std::string> fields = SplitFields(text, ',', limit);
    for (const std::size_t index : which)
        if (index < fields.size())
            ScaleField(fields[index], scale);
    return Joined(fields);
}

std::string ScaledFigureArguments(std::string_view head, std::string_view arguments, int scale) {
    // IMAGE is split into 7 fields; its flag is field 1, and fields 2 to 5 are scaled.
    const std::vector<std::string> fields = SplitFields(arguments, ',', head == "IMAGE" ? 7 : 0);
    if (head == "IMAGE") {
        // Only an upper-case "M" means math coordinates for pictures.
        if (FieldAt(fields, 1) == "M")
            return std::string(arguments);
        return ScaledFields(arguments, 7, {2, 3, 4, 5}, scale);
    }
    // The other heads carry the coordinate flag in field 0.
    if (IsMathFlag(FieldAt(fields, 0)))
        return std::string(arguments);
    if (head == "LINE")
        return ScaledFields(arguments, 5, {1, 2, 3, 4}, scale);
    if (head == "BOX" || head == "ELLIPSE")
        return ScaledFields(arguments, 6, {1, 2, 3, 4}, scale);
    if (head == "FILL")
        return ScaledFields(arguments, 4, {1, 2}, scale);
    if (head == "PENCIL" || head == "ERASER") {
        // Strokes split without a limit, and every field after the first is scaled.
        std::vector<std::string> points = SplitFields(arguments, ',');
        for (std::size_t i = 1; i < points.size(); ++i)
            ScaleField(points[i], scale);
        return Joined(points);
    }
    return std::string(arguments);
}

void ScaleEntry(DrawEntry& entry, int scale) {
    if (entry.type == EntryType::Text) {
        const std::vector<std::string> fields = SplitFields(entry.expression, ',', 11);
        // For a text entry the flag is field 1 and the place is fields 2 and 3.
        if (!IsMathFlag(FieldAt(fields, 1)))
            entry.expression = ScaledFields(entry.expression, 11, {2, 3}, scale);
        return;
    }
    if (entry.type != EntryType::Figure)
        return;
    // "HEAD(", the arguments as the readers take them, and whatever they leave after.
    const std::optional<FigureText> figure = SplitFigureText(entry.expression);
    if (!figure)
        return;
    // Keeps "HEAD(" and whatever follows the arguments, replacing only the arguments.
    const std::size_t start = entry.expression.find('(') + 1;
    entry.expression = entry.expression.substr(0, start) +
                       ScaledFigureArguments(figure->head, figure->arguments, scale) +
                       entry.expression.substr(start + figure->arguments.size());
}

} // namespace

Document ScaledForExport(const Document& document, int scale) {
    Document scaled = document;
    // At scale 1 the plain copy is returned unchanged.
    if (scale == 1)
        return scaled;
    DocumentSettings& settings = scaled.settings;
    for (int& unit : settings.unitSize)
        unit = ScaledInt(unit, scale);
    for (double& origin : settings.origin)
        origin *= scale;
    for (int& margin : settings.margins)
        margin = ScaledInt(margin, scale);
    for (std::size_t number = 1; number <= scaled.record.size(); ++number)
        ScaleEntry(scaled.record.entry(number), scale);
    return scaled;
}

} // namespace mivaro
