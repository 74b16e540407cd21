/*
 * Low-level helpers for entry texts: splitting into fields, reading and writing hex colours, flags
 * and domains, and building the texts of strokes, fills, figures, labels and images. Colours are
 * integers with red in the low byte, green in the next and blue in the third, written as
 * "#RRGGBB". The readers fall back to defaults on malformed text: missing fields read as empty,
 * bad hex digits as 0, and numbers go through LeadingNumber.
 */
#include "entries/EntrySyntax.h"

#include "document/NumberText.h"

#include <cmath>
#include <cstdio>

namespace mivaro {
namespace {

// Characters `start` (1-based) onward, at most `length` of them; empty past the end.
std::string_view Mid(std::string_view text, std::size_t start, std::size_t length) {
    // Position 0, or one past the end, gives empty; substr clips the length, so Mid("#F", 2, 2)
    // gives "F".
    if (start < 1 || start > text.size())
        return {};
    return text.substr(start - 1, length);
}

std::string_view LastCharacters(std::string_view text, std::size_t count) {
    return text.size() <= count ? text : text.substr(text.size() - count);
}

std::string FlagText(bool value) {
    return value ? "T" : "F";
}

} // namespace

int ParseHexNumber(std::string_view text) {
    // Summed in double so that long texts cannot overflow before the clamp below.
    double sum = 0;
    for (char c : text) {
        int digit = 0;
        // Lower-case letters and any other character count as digit 0, so "1G" reads 16; callers
        // upper-case first where needed.
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        sum = sum * 16 + digit;
    }
    // Long texts cannot name a colour; keep the conversion defined.
    return sum > 2147483647.0 ? 2147483647 : static_cast<int>(sum);
}

std::string ColourHex(int colour) {
    char text[8];
    // The low byte is red, so 0x0000FF gives "#FF0000"; eight bytes hold the "#", six digits and
    // the terminator.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

int ColourFromHex(std::string_view text, BlueDigits blue) {
    // Red is characters 2–3 and green 4–5. Blue is either the last two characters or characters
    // 6–7; both agree on exactly "#RRGGBB".
    const std::string_view blueDigits =
        blue == BlueDigits::LastTwo ? LastCharacters(text, 2) : Mid(text, 6, 2);
    return ParseHexNumber(Mid(text, 2, 2)) + ParseHexNumber(Mid(text, 4, 2)) * 256 +
           ParseHexNumber(blueDigits) * 65536;
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::vector<std::string> SplitFields(std::string_view text, char separator, int limit) {
    std::vector<std::string> fields;
    // An empty text gives no fields rather than one empty field; "a,,b" gives three fields with an
    // empty middle.
    if (text.empty())
        return fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // With a limit, the last allowed field takes the rest, separators included: ("a,b,c", ',',
        // 2) gives "a" and "b,c". A limit of 0 or below splits at every separator.
        const bool lastAllowed = limit > 0 && fields.size() + 1 == static_cast<std::size_t>(limit);
        if (end == std::string_view::npos || lastAllowed) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view FieldAt(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? std::string_view(fields[index]) : std::string_view();
}

bool IsMathFlag(std::string_view field) {
    return UpperCase(field) == "M";
}

bool IsTrueFlag(std::string_view field) {
    return UpperCase(field) == "T";
}

std::optional<std::vector<DomainInterval>> ParseDomain(std::string_view text, bool unboundedMarks) {
    const std::vector<std::string> pieces = SplitFields(text, ',');
    if (pieces.size() < 2)
        return std::nullopt;
    std::vector<DomainInterval> intervals;
    // Pieces pair up as lower and upper bounds, and an odd last piece is ignored, so "[0,1],[2"
    // yields one interval.
    for (std::size_t k = 0; k + 1 < pieces.size(); k += 2) {
        const std::string_view lowerSide = pieces[k];
        const std::string_view upperSide = pieces[k + 1];
        // The first character of the lower side and the last character of the upper side are
        // stripped as brackets; "(" or ")" makes that bound open, anything else closed.
        const std::string_view lowerText = lowerSide.empty() ? lowerSide : lowerSide.substr(1);
        const std::string_view upperText =
            upperSide.empty() ? upperSide : upperSide.substr(0, upperSide.size() - 1);

        DomainInterval interval;
        interval.lowerClosed = lowerSide.empty() || lowerSide.front() != '(';
        interval.upperClosed = upperSide.empty() || upperSide.back() != ')';
        // With unboundedMarks, "i" as the lower bound or "a" as the upper bound leaves that bound
        // at its default; otherwise the text is read with LeadingNumber.
        if (!(unboundedMarks && lowerText == "i"))
            interval.lower = LeadingNumber(lowerText);
        if (!(unboundedMarks && upperText == "a"))
            interval.upper = LeadingNumber(upperText);
        intervals.push_back(interval);
    }
    return intervals;
}

std::optional<FigureText> SplitFigureText(std::string_view text) {
    // Splits at every "(", so the arguments are only the text between the first and second "(";
    // their last character is dropped as the closing parenthesis, and the head is upper-cased.
    const std::vector<std::string> pieces = SplitFields(text, '(');
    if (pieces.size() < 2)
        return std::nullopt;
    std::string_view arguments = pieces[1];
    if (!arguments.empty())
        arguments.remove_suffix(1);
    return FigureText{UpperCase(pieces[0]), std::string(arguments)};
}

std::optional<std::pair<std::string, std::string>> SplitParametricText(std::string_view text) {
    const std::vector<std::string> pieces = SplitFields(text, ';');
    if (pieces.size() < 2)
        return std::nullopt;
    return std::make_pair(pieces[0], pieces[1]);
}

std::optional<std::string> ResolvePictureFile(std::string_view field,
                                              const PictureLibrary& library) {
    if (field.empty() || field.front() != '<')
        return std::string(field);
    const double number = LeadingNumber(field.substr(1));
    std::size_t index = 0;
    // A positive number after "<" is a 1-based library index, truncated, so "<2>" picks the second
    // picture. Otherwise the text between "<" and the last character is matched exactly against
    // picture names, and the first match wins.
    if (number > 1e-7) {
        // Past the library's end means no picture, however large the number.
        index = number > static_cast<double>(library.size()) ? library.size() + 1
                                                             : static_cast<std::size_t>(number);
    } else {
        const std::string_view name =
            field.size() >= 2 ? field.substr(1, field.size() - 2) : std::string_view();
        for (std::size_t i = 0; i < library.size() && index == 0; ++i)
            if (library[i].name == name)
                index = i + 1;
    }
    if (index < 1 || index > library.size())
        return std::nullopt;
    return library[index - 1].path;
}

std::string StrokeEntryText(bool eraser, const std::vector<ScreenPixel>& points) {
    std::string text = eraser ? "ERASER(S" : "PENCIL(S";
    for (const ScreenPixel& point : points)
        text += "," + std::to_string(point.x) + "," + std::to_string(point.y);
    return text + ")";
}

std::string FillEntryText(int x, int y, int colour) {
    return "FILL(S," + std::to_string(x) + "," + std::to_string(y) + "," + ColourHex(colour) + ")";
}

std::string FigureEntryText(FigureKind kind, bool mathCoordinates, const FigureCorners& corners,
                            bool filled) {
    const char* head = kind == FigureKind::Line  ? "LINE("
                       : kind == FigureKind::Box ? "BOX("
                                                 : "ELLIPSE(";
    // Coordinates are written as the caller's texts, so they may be expressions; LINE gets no
    // filled flag.
    std::string text = std::string(head) + (mathCoordinates ? "M," : "S,") + corners.x1 + "," +
                       corners.y1 + "," + corners.x2 + "," + corners.y2;
    if (kind != FigureKind::Line)
        text += "," + FlagText(filled);
    return text + ")";
}

std::string TextEntryText(const TextEntryFields& f) {
    return f.text + "," + (f.mathCoordinates ? "M" : "S") + "," + f.x + "," + f.y + "," +
           f.faceName + "," + std::to_string(f.size) + "," + FlagText(f.bold) + "," +
           FlagText(f.italic) + "," + FlagText(f.strikeout) + "," + FlagText(f.underline) + "," +
           ColourHex(f.colour);
}

TextEntryFields ParseTextEntry(std::string_view text) {
    // The limit of 11 keeps any trailing commas in the colour field, but a comma in the label text
    // shifts every later field.
    const std::vector<std::string> fields = SplitFields(text, ',', 11);
    TextEntryFields f;
    f.text = FieldAt(fields, 0);
    f.mathCoordinates = IsMathFlag(FieldAt(fields, 1));
    f.x = FieldAt(fields, 2);
    f.y = FieldAt(fields, 3);
    f.faceName = FieldAt(fields, 4);
    const double size = LeadingNumber(FieldAt(fields, 5));
    // Sizes outside the int range read as 0, which keeps the conversion defined; 12.7 truncates to
    // 12.
    f.size = std::abs(size) < 2147483647.0 ? static_cast<int>(size) : 0;
    f.bold = IsTrueFlag(FieldAt(fields, 6));
    f.italic = IsTrueFlag(FieldAt(fields, 7));
    f.strikeout = IsTrueFlag(FieldAt(fields, 8));
    f.underline = IsTrueFlag(FieldAt(fields, 9));
    f.colour = ColourFromHex(FieldAt(fields, 10), BlueDigits::LastTwo);
    return f;
}

std::string ImageEntryText(std::string_view file, std::string_view position, std::string_view width,
                           std::string_view height, std::optional<int> transparentColour) {
    return "IMAGE(" + std::string(file) + ",S," + std::string(position) + "," + std::string(width) +
           "," + std::string(height) + "," +
           (transparentColour ? ColourHex(*transparentColour) : std::string()) + ")";
}

} // namespace mivaro
