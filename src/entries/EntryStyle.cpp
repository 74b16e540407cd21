/*
 * Reads and writes the optional label and style of drawable entries: the "LABEL{COLOUR,WIDTH}="
 * prefix of function and parametric texts, and the trailing colour and width fields of LINE, BOX
 * and ELLIPSE. Colour and width are validated together, so one bad field makes the whole style
 * unreadable rather than half applied. The With… functions rebuild a text from a label and a
 * style. StyleOfEntry and EffectiveEntryColour dispatch on the entry type to find what a Draw
 * uses.
 */
#include "entries/EntryStyle.h"

#include "document/DocumentSettings.h"
#include "entries/EntrySyntax.h"
#include "expression/ExpressionCompiler.h"

#include <vector>

namespace mivaro {
namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// An empty field or "#RRGGBB"; false for anything else.
bool ReadColourField(std::string_view field, std::optional<int>& colour) {
    // An empty field leaves the colour unset and still counts as readable, so "{,2}" sets only the
    // width.
    if (field.empty())
        return true;
    if (field.size() != 7 || field.front() != '#')
        return false;
    for (char c : field.substr(1))
        if (!IsHexDigit(c))
            return false;
    // Upper-cased first because ParseHexNumber counts only capital A–F, reading lower case as 0.
    // "#FF0000" gives red 255 and green and blue 0, which is 255.
    colour = ColourFromHex(UpperCase(field), BlueDigits::Characters6To7);
    return true;
}

// An empty field or a whole number of pixels from 1 to MaxStyleWidth.
bool ReadWidthField(std::string_view field, std::optional<int>& width) {
    if (field.empty())
        return true;
    // More than three characters cannot be a width of at most 100, and the limit also keeps value
    // from overflowing; "007" reads 7.
    if (field.size() > 3)
        return false;
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > MaxStyleWidth)
        return false;
    width = value;
    return true;
}

// Colour and width fields; nothing when either cannot be read.
std::optional<EntryStyle> ReadStyleFields(std::string_view colourField,
                                          std::string_view widthField) {
    EntryStyle style;
    if (!ReadColourField(colourField, style.colour) || !ReadWidthField(widthField, style.width))
        return std::nullopt;
    return style;
}

std::string StyleFieldsText(const EntryStyle& style) {
    // Writes the colour, then ",width". A width without a colour gives ",2", which reads back as
    // an empty colour field and width 2.
    std::string text = style.colour ? ColourHex(*style.colour) : std::string();
    if (style.width)
        text += "," + std::to_string(*style.width);
    return text;
}

// Number of fields LINE, BOX and ELLIPSE always had; 0 for other heads.
std::size_t KnownFigureFields(std::string_view head) {
    // Compares exactly, so heads must already be upper case. LINE has a coordinate flag and four
    // coordinates; BOX and ELLIPSE add the filled flag, as FigureEntryText writes them.
    if (head == "LINE")
        return 5;
    if (head == "BOX" || head == "ELLIPSE")
        return 6;
    return 0;
}

// Characters that would end a label early or split the text elsewhere.
std::string LabelForText(std::string_view labelText) {
    std::string label;
    // Dropping these keeps the rebuilt prefix parseable: a label such as "a=b" would otherwise
    // move the first "=" that ParseEntryPrefix splits on.
    for (char c : Trimmed(labelText))
        if (c != '=' && c != '{' && c != '}' && c != ';')
            label += c;
    return label;
}

} // namespace

EntryPrefix ParseEntryPrefix(std::string_view text, std::string_view parameterName) {
    EntryPrefix prefix;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return prefix;
    const std::string_view head = text.substr(0, equals);
    const std::size_t brace = head.find('{');
    prefix.labelText = Trimmed(head.substr(0, brace));
    // A head of "x", "y" or the parameter name is the variable being defined, not a label, so
    // labelText keeps it while label stays empty.
    if (prefix.labelText != "x" && prefix.labelText != "y" && prefix.labelText != parameterName)
        prefix.label = prefix.labelText;
    if (brace == std::string_view::npos)
        return prefix;

    const std::string_view braced = Trimmed(head.substr(brace + 1));
    // inner drops the last character as the closing brace, and the check below confirms it and
    // that no other braces remain. "{#FF0000,2}" gives the fields "#FF0000" and "2".
    const std::string_view inner = braced.empty() ? braced : braced.substr(0, braced.size() - 1);
    std::optional<EntryStyle> style;
    if (!braced.empty() && braced.back() == '}' &&
        inner.find_first_of("{}") == std::string_view::npos) {
        const std::vector<std::string> fields = SplitFields(inner, ',');
        // Three or more fields, a missing closing brace or any bad field leave the style empty and
        // mark it unreadable.
        if (fields.size() <= 2)
            style = ReadStyleFields(Trimmed(FieldAt(fields, 0)), Trimmed(FieldAt(fields, 1)));
    }
    if (style)
        prefix.style = *style;
    else
        prefix.styleUnreadable = true;
    return prefix;
}

EntryPrefix EntryPrefixOf(const DrawEntry& entry, std::string_view parameterName) {
    switch (entry.type) {
    case EntryType::Figure:
    case EntryType::Text:
        return {};
    case EntryType::Parametric: {
        const std::string_view text = entry.expression;
        return ParseEntryPrefix(text.substr(0, text.find(';')), parameterName);
    }
    default:
        return ParseEntryPrefix(entry.expression, parameterName);
    }
}

std::string WithEntryPrefix(std::string_view text, std::string_view labelText,
                            const EntryStyle& style) {
    // Without "=" the whole text is the body; otherwise ExpressionBody gives what follows the old
    // prefix.
    const std::string_view body =
        text.find('=') == std::string_view::npos ? text : ExpressionBody(text);
    const std::string label = LabelForText(labelText);
    // With no label and no style the "=" goes too: ("f(x)=x^2", "", {}) gives "x^2".
    if (label.empty() && style.empty())
        return std::string(body);
    std::string result = label;
    if (!style.empty())
        result += "{" + StyleFieldsText(style) + "}";
    return result + "=" + std::string(body);
}

std::string WithParametricPrefix(std::string_view text, std::string_view labelText,
                                 const EntryStyle& style) {
    const std::size_t semicolon = text.find(';');
    // rest keeps the ";" itself, so "f{#FF0000}=t;t^2" with an empty label and style becomes "t" +
    // ";t^2".
    const std::string_view rest =
        semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon);
    return WithEntryPrefix(text.substr(0, semicolon), labelText, style) + std::string(rest);
}

FigureStyle ParseFigureStyle(std::string_view head, std::string_view arguments) {
    FigureStyle result;
    const std::size_t known = KnownFigureFields(head);
    if (known == 0)
        return result;
    const std::vector<std::string> fields = SplitFields(arguments, ',');
    if (fields.size() <= known)
        return result;
    std::optional<EntryStyle> style;
    // Allows at most two extra fields, colour then width, read untrimmed. "M,0,0,1,1,#FF0000,2"
    // for LINE gives 7 fields and reads fields 5 and 6.
    if (fields.size() <= known + 2)
        style = ReadStyleFields(FieldAt(fields, known), FieldAt(fields, known + 1));
    if (style)
        result.style = *style;
    else
        result.unreadable = true;
    return result;
}

std::string WithFigureStyle(std::string_view text, const EntryStyle& style) {
    const std::optional<FigureText> figure = SplitFigureText(text);
    if (!figure)
        return std::string(text);
    const std::size_t known = KnownFigureFields(figure->head);
    if (known == 0)
        return std::string(text);
    const std::vector<std::string> fields = SplitFields(figure->arguments, ',');
    // Keeps the head as written up to and including "(", then exactly the known fields, missing
    // ones as empty. Any old style fields are dropped before the new one is appended.
    std::string result(text.substr(0, text.find('(') + 1));
    for (std::size_t i = 0; i < known; ++i)
        result += (i == 0 ? "" : ",") + std::string(FieldAt(fields, i));
    if (!style.empty())
        result += "," + StyleFieldsText(style);
    return result + ")";
}

EntryStyle StyleOfEntry(const DrawEntry& entry, std::string_view parameterName) {
    if (entry.type != EntryType::Figure)
        return EntryPrefixOf(entry, parameterName).style;
    // Strokes may be long: only the head is looked at before anything is copied.
    const std::string_view text = entry.expression;
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos || KnownFigureFields(UpperCase(text.substr(0, open))) == 0)
        return {};
    const std::optional<FigureText> figure = SplitFigureText(text);
    return figure ? ParseFigureStyle(figure->head, figure->arguments).style : EntryStyle{};
}

bool EntryTakesStyle(const DrawEntry& entry) {
    if (entry.type == EntryType::Text)
        return false;
    if (entry.type != EntryType::Figure)
        return true;
    const std::optional<FigureText> figure = SplitFigureText(entry.expression);
    return figure && KnownFigureFields(figure->head) > 0;
}

std::optional<int> EffectiveEntryColour(const DrawEntry& entry, const DocumentSettings& settings) {
    if (entry.expression.empty())
        return std::nullopt;
    const int foreground = settings.colours[ForegroundColour];
    if (entry.type == EntryType::Text)
        return ParseTextEntry(entry.expression).colour;
    if (entry.type != EntryType::Figure)
        return StyleOfEntry(entry, settings.parameterName).colour.value_or(foreground);
    const std::optional<FigureText> figure = SplitFigureText(entry.expression);
    if (!figure)
        return std::nullopt;
    if (KnownFigureFields(figure->head) > 0)
        return ParseFigureStyle(figure->head, figure->arguments).style.colour.value_or(foreground);
    if (figure->head == "FILL")
        return ColourFromHex(FieldAt(SplitFields(figure->arguments, ',', 4), 3),
                             BlueDigits::LastTwo);
    if (figure->head == "PENCIL")
        return foreground;
    if (figure->head == "ERASER")
        return settings.colours[BackgroundColour];
    return std::nullopt;
}

} // namespace mivaro
