#pragma once

#include "files/DocumentFormat.h"

#include <string>
#include <variant>

namespace mivaro::cli {

// The JSON form of a document that dump prints and build reads. Keys are the field names of
// the document model; arrays are in index order. Numbers that are not finite, which JSON lacks,
// are the strings "NaN", "Infinity" and "-Infinity".
std::string DocumentToJson(const Document& document, DocumentKind kind);

struct JsonDocument {
    DocumentKind kind = DocumentKind::Document;
    Document document;
};

// Settings missing from the JSON take the built-in defaults and missing lists are empty;
// a wrong type, a wrong array length or an unknown key gives an error text naming the key.
std::variant<JsonDocument, std::string> DocumentFromJson(const std::string& text);

} // namespace mivaro::cli
