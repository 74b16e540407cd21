#pragma once

#include "document/Document.h"
#include "platform/TextCodec.h"

#include <string>
#include <string_view>

namespace mivaro {

// The two kinds share one layout; only the magic's fourth letter differs.
enum class DocumentKind { Document, Template };

constexpr char KindLetter(DocumentKind kind) {
    return kind == DocumentKind::Template ? 'T' : 'D';
}

enum class ParseStatus {
    Ok,
    BadMagic,      // fewer than three bytes, or they are not "MVR"
    Malformed,     // ends early, a text without its zero byte, or a count the bytes cannot hold
    Unconvertible, // the codec could not convert the texts at all
};

struct ParsedDocument {
    ParseStatus status = ParseStatus::Malformed;
    DocumentKind kind = DocumentKind::Document;
    Document document; // label font angles are 0: files do not store them
};

// Reads a whole document or template file. Reads nothing past the end and allocates no list
// larger than the remaining bytes could hold.
ParsedDocument ParseDocumentBytes(std::string_view bytes, const TextCodec& codec);

// The whole file: magic "MVR" + kind letter, the settings, the record, variables and Tavel data.
// Empty when the codec could not convert the texts at all: no file is ever empty.
std::string SerializeDocument(const Document& document, DocumentKind kind, const TextCodec& codec);

} // namespace mivaro
