/*
 * Converts a Document to JSON and back for the dump and build commands. Writing uses ordered JSON,
 * so keys come out in the order built here. Reading starts from DefaultDocument, so any top-level
 * key or settings member left out keeps its default, and it is strict: a wrong type, a wrong array
 * length or an unknown key throws JsonError carrying the dotted path of the value, which
 * DocumentFromJson catches and returns as its error text. Numbers that are not finite travel as
 * the strings "NaN", "Infinity" and "-Infinity" in both directions.
 */
#include "app/cli/DocumentJson.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace mivaro::cli {
namespace {

using Json = nlohmann::ordered_json;

// JSON has no numbers that are not finite; they are written as these strings and read back.
constexpr const char* NotANumber = "NaN";
constexpr const char* PositiveInfinity = "Infinity";
constexpr const char* NegativeInfinity = "-Infinity";

// Finite values stay JSON numbers; the sign of an infinity picks its string.
Json NumberToJson(double value) {
    if (std::isnan(value))
        return NotANumber;
    if (std::isinf(value))
        return value > 0 ? PositiveInfinity : NegativeInfinity;
    return value;
}

// Used for the fixed-size number arrays of the settings and of a tavel column's coefficients.
template <std::size_t N> Json NumbersToJson(const std::array<double, N>& values) {
    Json numbers = Json::array();
    for (const double value : values)
        numbers.push_back(NumberToJson(value));
    return numbers;
}

Json FontToJson(const FontSpec& font) {
    return Json{{"faceName", font.faceName},   {"size", font.size},
                {"bold", font.bold},           {"italic", font.italic},
                {"underline", font.underline}, {"strikeout", font.strikeout}};
}

// Writes every settings member under the same keys Read(DocumentSettings) accepts, so a dump can
// be built back.
Json SettingsToJson(const DocumentSettings& s) {
    Json labelFonts = Json::array();
    for (const FontSpec& font : s.labelFont)
        labelFonts.push_back(FontToJson(font));
    return Json{{"axisAngle", NumbersToJson(s.axisAngle)},
                {"origin", NumbersToJson(s.origin)},
                {"unitSize", s.unitSize},
                {"colours", s.colours},
                {"margins", s.margins},
                {"sizes", s.sizes},
                {"parameterName", s.parameterName},
                {"drawAxis", s.drawAxis},
                {"tickSpan", NumbersToJson(s.tickSpan)},
                {"labelSpan", s.labelSpan},
                {"drawArrow", s.drawArrow},
                {"eraseOnRedraw", s.eraseOnRedraw},
                {"axisLabel", s.axisLabel},
                {"labelFont", labelFonts}};
}

// Reading errors carry the path of the offending value ("settings.unitSize[1]").
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every reading error goes through here, so each carries a path and unwinds to DocumentFromJson.
[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
    throw JsonError(path + ": " + problem);
}

void Read(const Json& value, const std::string& path, int& out) {
    if (!value.is_number_integer())
        Fail(path, "expected an integer");
    // nlohmann keeps non-negative integers as unsigned, so each kind is compared in its own width:
    // 3000000000 and -3000000000 are both refused, while 2147483647 passes.
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                   : (value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                      value.get<std::int64_t>() > std::numeric_limits<int>::max()))
        Fail(path, "integer out of the 32-bit range");
    out = value.get<int>();
}

// Integers are accepted too and widened; among strings, only the three non-finite names are.
void Read(const Json& value, const std::string& path, double& out) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == NotANumber)
            out = std::numeric_limits<double>::quiet_NaN();
        else if (text == PositiveInfinity || text == NegativeInfinity)
            out = text == PositiveInfinity ? HUGE_VAL : -HUGE_VAL;
        else
            Fail(path, "expected a number, \"NaN\", \"Infinity\" or \"-Infinity\"");
        return;
    }
    if (!value.is_number())
        Fail(path, "expected a number");
    out = value.get<double>();
}

// Reads as a double first, so the non-finite strings work for float members too.
void Read(const Json& value, const std::string& path, float& out) {
    double wide = 0;
    Read(value, path, wide);
    out = static_cast<float>(wide);
}

void Read(const Json& value, const std::string& path, bool& out) {
    if (!value.is_boolean())
        Fail(path, "expected true or false");
    out = value.get<bool>();
}

void Read(const Json& value, const std::string& path, std::string& out) {
    if (!value.is_string())
        Fail(path, "expected a string");
    out = value.get<std::string>();
    if (out.find('\0') != std::string::npos)
        Fail(path, "a text cannot hold a zero character");
}

void Read(const Json& value, const std::string& path, FontSpec& font);

template <typename T, std::size_t N>
void Read(const Json& value, const std::string& path, std::array<T, N>& out) {
    // The length must match exactly: a shorter or longer array is an error, not a partial fill.
    if (!value.is_array() || value.size() != N)
        Fail(path, "expected an array of " + std::to_string(N) + " values");
    for (std::size_t i = 0; i < N; ++i) {
        T item = out[i]; // a font given in part keeps the defaults of its other members
        Read(value[i], path + "[" + std::to_string(i) + "]", item);
        out[i] = item;
    }
}

// Walks an object's members, refusing any key the reader does not handle.
template <typename Handler>
void ReadObject(const Json& value, const std::string& path, Handler handle) {
    if (!value.is_object())
        Fail(path, "expected an object");
    // Paths join with dots from an empty root, so a top-level key stands alone and a nested one
    // reads like "settings.labelFont[0].size".
    for (const auto& [key, member] : value.items())
        if (!handle(key, member, path.empty() ? key : path + "." + key))
            Fail(path.empty() ? key : path + "." + key, "unknown key");
}

void Read(const Json& value, const std::string& path, FontSpec& font) {
    // Only the keys present change the font; the others keep what `font` held, which for labelFont
    // items is the value the array reader copied in.
    ReadObject(value, path, [&](const std::string& key, const Json& member, const std::string& at) {
        if (key == "faceName")
            Read(member, at, font.faceName);
        else if (key == "size")
            Read(member, at, font.size);
        else if (key == "bold")
            Read(member, at, font.bold);
        else if (key == "italic")
            Read(member, at, font.italic);
        else if (key == "underline")
            Read(member, at, font.underline);
        else if (key == "strikeout")
            Read(member, at, font.strikeout);
        else
            return false;
        return true;
    });
}

void Read(const Json& value, const std::string& path, DocumentSettings& s) {
    // Each key fills its member through the Read overload for that member's type, which also
    // checks array lengths.
    ReadObject(value, path, [&](const std::string& key, const Json& member, const std::string& at) {
        if (key == "axisAngle")
            Read(member, at, s.axisAngle);
        else if (key == "origin")
            Read(member, at, s.origin);
        else if (key == "unitSize")
            Read(member, at, s.unitSize);
        else if (key == "colours")
            Read(member, at, s.colours);
        else if (key == "margins")
            Read(member, at, s.margins);
        else if (key == "sizes")
            Read(member, at, s.sizes);
        else if (key == "parameterName")
            Read(member, at, s.parameterName);
        else if (key == "drawAxis")
            Read(member, at, s.drawAxis);
        else if (key == "tickSpan")
            Read(member, at, s.tickSpan);
        else if (key == "labelSpan")
            Read(member, at, s.labelSpan);
        else if (key == "drawArrow")
            Read(member, at, s.drawArrow);
        else if (key == "eraseOnRedraw")
            Read(member, at, s.eraseOnRedraw);
        else if (key == "axisLabel")
            Read(member, at, s.axisLabel);
        else if (key == "labelFont")
            Read(member, at, s.labelFont);
        else
            return false;
        return true;
    });
}

// Unlike a fixed array, a list may have any length, and each item starts from T{} rather than from
// a value already held.
template <typename T, typename ReadItem>
std::vector<T> ReadList(const Json& value, const std::string& path, ReadItem readItem) {
    if (!value.is_array())
        Fail(path, "expected an array");
    std::vector<T> items;
    for (std::size_t i = 0; i < value.size(); ++i) {
        T item{};
        readItem(value[i], path + "[" + std::to_string(i) + "]", item);
        items.push_back(std::move(item));
    }
    return items;
}

void ReadEntry(const Json& value, const std::string& path, DrawEntry& entry) {
    ReadObject(value, path, [&](const std::string& key, const Json& member, const std::string& at) {
        int number = 0;
        // type and form are written and read as their integer values.
        if (key == "type") {
            Read(member, at, number);
            entry.type = static_cast<EntryType>(number);
        } else if (key == "form") {
            Read(member, at, number);
            entry.form = static_cast<FormulaForm>(number);
        } else if (key == "expression") {
            Read(member, at, entry.expression);
        } else if (key == "domain") {
            Read(member, at, entry.domain);
        } else if (key == "span") {
            Read(member, at, entry.span);
        } else {
            return false;
        }
        return true;
    });
}

void ReadVariable(const Json& value, const std::string& path, Variable& variable) {
    ReadObject(value, path, [&](const std::string& key, const Json& member, const std::string& at) {
        if (key == "name")
            Read(member, at, variable.name);
        else if (key == "value")
            Read(member, at, variable.value);
        else
            return false;
        return true;
    });
}

void ReadTavelColumn(const Json& value, const std::string& path, TavelColumn& column) {
    ReadObject(value, path, [&](const std::string& key, const Json& member, const std::string& at) {
        if (key == "entryNumber")
            Read(member, at, column.entryNumber);
        else if (key == "coefficients")
            Read(member, at, column.coefficients);
        else
            return false;
        return true;
    });
}

} // namespace

// Writes kind, settings, entries, variables and tavel in that order; dump(2) indents by two,
// replaces invalid UTF-8 with U+FFFD instead of throwing, and a final newline ends the text.
std::string DocumentToJson(const Document& document, DocumentKind kind) {
    Json entries = Json::array();
    for (const DrawEntry& entry : document.record.entries())
        entries.push_back(Json{{"type", static_cast<int>(entry.type)},
                               {"form", static_cast<int>(entry.form)},
                               {"expression", entry.expression},
                               {"domain", entry.domain},
                               {"span", NumberToJson(entry.span)}});
    Json variables = Json::array();
    for (const Variable& variable : document.variables.items())
        variables.push_back(Json{{"name", variable.name}, {"value", NumberToJson(variable.value)}});
    Json tavel = Json::array();
    for (const TavelColumn& column : document.tavel.columns())
        tavel.push_back(Json{{"entryNumber", column.entryNumber},
                             {"coefficients", NumbersToJson(column.coefficients)}});

    const Json root{{"kind", kind == DocumentKind::Template ? "template" : "document"},
                    {"settings", SettingsToJson(document.settings)},
                    {"entries", entries},
                    {"variables", variables},
                    {"tavel", tavel}};
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Returns the document or one line of error text: a syntax error as "invalid JSON: " plus the
// parser's message, a content error as "PATH: PROBLEM".
std::variant<JsonDocument, std::string> DocumentFromJson(const std::string& text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return std::string("invalid JSON: ") + error.what();
    }
    JsonDocument result;
    result.document = DefaultDocument();
    try {
        // The root path is empty, so each top-level key is its own path and the handler's third
        // argument adds nothing.
        ReadObject(root, "", [&](const std::string& key, const Json& member, const std::string&) {
            if (key == "kind") {
                std::string kind;
                Read(member, key, kind);
                if (kind != "document" && kind != "template")
                    Fail(key, "expected \"document\" or \"template\"");
                // Without a "kind" key, the kind stays whatever JsonDocument starts with.
                result.kind = kind == "template" ? DocumentKind::Template : DocumentKind::Document;
            } else if (key == "settings") {
                Read(member, key, result.document.settings);
            } else if (key == "entries") {
                // assign replaces the default record's entries with the list read, even an empty
                // one.
                result.document.record.assign(ReadList<DrawEntry>(member, key, ReadEntry));
            } else if (key == "variables") {
                result.document.variables.assign(ReadList<Variable>(member, key, ReadVariable));
            } else if (key == "tavel") {
                result.document.tavel.assign(ReadList<TavelColumn>(member, key, ReadTavelColumn));
            } else {
                return false;
            }
            return true;
        });
    } catch (const JsonError& error) {
        // Only JsonError is caught here; its message already begins with the path.
        return std::string(error.what());
    }
    return result;
}

} // namespace mivaro::cli
