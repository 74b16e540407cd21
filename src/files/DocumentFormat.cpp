/*
 * Converts a Document to and from the file layout: the letters MVR, a kind letter and a zero byte,
 * then the settings, then three counted lists of draw entries, variables and Tavel columns.
 * DocumentWriter and DocumentReader visit the fields in the same order, so a field added to one
 * must be added at the same place in the other. Texts pass through the TextCodec both ways. A text
 * it cannot convert makes a write return empty and a read fail as Unconvertible. The reader fills
 * the lists into locals and hands them to the document only after every read succeeded.
 */
#include "files/DocumentFormat.h"

#include "files/ByteStreams.h"

namespace mivaro {
namespace {

// Smallest size of each list record, used to refuse counts the file cannot hold.
constexpr std::size_t MinEntryRecordSize = 4 + 4 + 1 + 1 + 4;
// A text of at least its zero byte plus an eight-byte value.
constexpr std::size_t MinVariableRecordSize = 1 + 8;
// Fixed size: the four-byte entry number and eight bytes for each slot.
constexpr std::size_t TavelRecordSize = 4 + 8 * TavelSlotCount;

class DocumentWriter {
public:
    explicit DocumentWriter(const TextCodec& codec) : codec_(codec) {}

    // Empty when a text could not be converted.
    std::string write(const Document& document, DocumentKind kind) {
        // The header is written raw rather than as a text, so its zero byte is appended on its
        // own; the parser checks bytes 0 to 2 and the kind pair at 3 and 4.
        out_.writeRaw("MVR");
        out_.writeRaw(std::string(1, KindLetter(kind)));
        out_.writeRaw(std::string(1, '\0'));
        writeSettings(document.settings);
        writeLists(document);
        // Writing goes on after a failed conversion, so this flag is the only check; the collected
        // bytes are then dropped.
        return unconvertible_ ? std::string() : out_.take();
    }

private:
    template <typename T, std::size_t N, typename F>
    void each(const std::array<T, N>& values, F write) {
        for (const T& value : values)
            write(value);
    }

    void text(const std::string& utf8) {
        const std::optional<std::string> encoded = codec_.fromUtf8(utf8);
        // A failed conversion still writes an empty text, so later fields stay where the reader
        // expects them.
        if (!encoded)
            unconvertible_ = true;
        out_.writeText(encoded.value_or(std::string()));
    }
    void ints(const auto& values) {
        // Each element is converted to the lambda's parameter type, so these take any std::array
        // whose elements convert to it.
        each(values, [&](int v) { out_.writeInt(v); });
    }
    void doubles(const auto& values) {
        each(values, [&](double v) { out_.writeDouble(v); });
    }
    void bools(const auto& values) {
        each(values, [&](bool v) { out_.writeBool(v); });
    }

    void writeSettings(const DocumentSettings& s) {
        doubles(s.axisAngle);
        doubles(s.origin);
        ints(s.unitSize);
        ints(s.colours);
        ints(s.margins);
        ints(s.sizes);
        text(s.parameterName);
        bools(s.drawAxis);
        doubles(s.tickSpan);
        ints(s.labelSpan);
        // The arrow flags are stored twice; readers take the second copy.
        bools(s.drawArrow);
        bools(s.drawArrow);
        out_.writeBool(s.eraseOnRedraw);
        each(s.axisLabel, [&](const std::string& label) { text(label); });
        for (const FontSpec& font : s.labelFont) {
            text(font.faceName);
            out_.writeInt(font.size);
            out_.writeBool(font.bold);
            out_.writeBool(font.italic);
            out_.writeBool(font.strikeout); // strikeout before underline, unlike the record
            out_.writeBool(font.underline);
        }
    }

    void writeLists(const Document& document) {
        // Each list is its count as a four-byte int, followed by its records in order.
        out_.writeInt(static_cast<std::int32_t>(document.record.size()));
        for (const DrawEntry& entry : document.record.entries()) {
            // Enum values are stored as their integers and restored by a plain cast when read.
            out_.writeInt(static_cast<std::int32_t>(entry.type));
            out_.writeInt(static_cast<std::int32_t>(entry.form));
            text(entry.expression);
            text(entry.domain);
            // The span is a four-byte float, unlike the eight-byte doubles used elsewhere.
            out_.writeFloat(entry.span);
        }
        out_.writeInt(static_cast<std::int32_t>(document.variables.size()));
        for (const Variable& variable : document.variables.items()) {
            text(variable.name);
            out_.writeDouble(variable.value);
        }
        out_.writeInt(static_cast<std::int32_t>(document.tavel.size()));
        for (const TavelColumn& column : document.tavel.columns()) {
            out_.writeInt(column.entryNumber);
            doubles(column.coefficients);
        }
    }

    const TextCodec& codec_;
    ByteWriter out_;
    bool unconvertible_ = false;
};

class DocumentReader {
public:
    DocumentReader(std::string_view bytes, const TextCodec& codec) : in_(bytes), codec_(codec) {}

    // Settings are read straight into the document, while the lists go to locals; on failure the
    // caller replaces the whole document anyway.
    bool read(Document& document) {
        readSettings(document.settings);
        std::vector<DrawEntry> entries;
        std::vector<Variable> variables;
        std::vector<TavelColumn> columns;
        // Each record lambda reads its fields in the writer's order; a failed read inside it only
        // yields zero values, and readList stops before the next record.
        readList(entries, MinEntryRecordSize, [&] {
            DrawEntry entry;
            entry.type = static_cast<EntryType>(in_.readInt());
            entry.form = static_cast<FormulaForm>(in_.readInt());
            entry.expression = text();
            entry.domain = text();
            entry.span = in_.readFloat();
            return entry;
        });
        readList(variables, MinVariableRecordSize, [&] {
            Variable variable;
            variable.name = text();
            variable.value = in_.readDouble();
            return variable;
        });
        readList(columns, TavelRecordSize, [&] {
            TavelColumn column;
            column.entryNumber = in_.readInt();
            doubles(column.coefficients);
            return column;
        });
        // One check covers every read above, since any failure leaves the reader failed.
        if (in_.failed())
            return false;
        document.record.assign(std::move(entries));
        document.variables.assign(std::move(variables));
        document.tavel.assign(std::move(columns));
        return true;
    }

    void skip(std::size_t count) { in_.skip(count); }
    bool unconvertible() const { return unconvertible_; }

private:
    // A text the codec cannot convert also fails the reader, which stops the rest of the parse;
    // unconvertible_ lets the caller tell this apart from a short file.
    std::string text() {
        const std::string_view encoded = in_.readText();
        if (in_.failed())
            return {};
        std::optional<std::string> utf8 = codec_.toUtf8(encoded);
        if (!utf8) {
            unconvertible_ = true;
            in_.fail();
        }
        return std::move(utf8).value_or(std::string());
    }
    template <std::size_t N> void ints(std::array<int, N>& values) {
        for (int& v : values)
            v = in_.readInt();
    }
    template <std::size_t N> void doubles(std::array<double, N>& values) {
        for (double& v : values)
            v = in_.readDouble();
    }
    template <std::size_t N> void bools(std::array<bool, N>& values) {
        for (auto&& v : values)
            v = in_.readBool();
    }

    void readSettings(DocumentSettings& s) {
        doubles(s.axisAngle);
        doubles(s.origin);
        ints(s.unitSize);
        ints(s.colours);
        ints(s.margins);
        ints(s.sizes);
        s.parameterName = text();
        bools(s.drawAxis);
        doubles(s.tickSpan);
        ints(s.labelSpan);
        // Both stored copies go into the same array, so the second copy is the one that stays.
        bools(s.drawArrow);
        bools(s.drawArrow);
        s.eraseOnRedraw = in_.readBool();
        for (std::string& label : s.axisLabel)
            label = text();
        for (FontSpec& font : s.labelFont) {
            font.faceName = text();
            font.size = in_.readInt();
            font.bold = in_.readBool();
            font.italic = in_.readBool();
            font.strikeout = in_.readBool();
            font.underline = in_.readBool();
        }
    }

    // A count below zero or above what the remaining bytes could hold marks the file corrupt
    // before anything is allocated for it.
    template <typename T, typename F>
    void readList(std::vector<T>& items, std::size_t minRecordSize, F readRecord) {
        const std::int32_t count = in_.readInt();
        if (in_.failed())
            return;
        // Dividing the remaining bytes instead of multiplying the count cannot overflow; with 100
        // bytes left and 14-byte entry records, at most 7 entries are allowed.
        if (count < 0 || static_cast<std::size_t>(count) > in_.remaining() / minRecordSize) {
            in_.fail();
            return;
        }
        items.reserve(static_cast<std::size_t>(count));
        // Stops once the reader fails, so the last record pushed may hold zero values; read then
        // returns false.
        for (std::int32_t i = 0; i < count && !in_.failed(); ++i)
            items.push_back(readRecord());
    }

    ByteReader in_;
    const TextCodec& codec_;
    bool unconvertible_ = false;
};

} // namespace

ParsedDocument ParseDocumentBytes(std::string_view bytes, const TextCodec& codec) {
    ParsedDocument result;
    // Fewer than three bytes, or a start other than MVR, is refused before any text is decoded.
    if (bytes.size() < 3 || bytes.substr(0, 3) != "MVR") {
        result.status = ParseStatus::BadMagic;
        return result;
    }
    // Only "T" followed by a zero byte marks a template; any other pair is a document.
    result.kind = bytes.size() >= 5 && bytes[3] == 'T' && bytes[4] == '\0' ? DocumentKind::Template
                                                                           : DocumentKind::Document;
    DocumentReader reader(bytes, codec);
    // Skipping the five header bytes fails the reader when they are not all there, so a file of
    // just "MVR" reads as Malformed.
    reader.skip(5);
    if (reader.read(result.document))
        result.status = ParseStatus::Ok;
    else
        result.status =
            reader.unconvertible() ? ParseStatus::Unconvertible : ParseStatus::Malformed;
    // Every failure returns a default Document, so partly read settings never reach the caller.
    if (result.status != ParseStatus::Ok)
        result.document = Document();
    return result;
}

std::string SerializeDocument(const Document& document, DocumentKind kind, const TextCodec& codec) {
    // A fresh writer per call, so the unconvertible flag and the bytes never carry over between
    // documents.
    return DocumentWriter(codec).write(document, kind);
}

} // namespace mivaro
