/*
 * Adapts the document's drawing record to a grid of lines and fields, with 1-based line numbers
 * matching entry numbers. `text` renders each entry's fields as labels. `finishEdit` rebuilds a
 * whole entry from the line's cells and replaces it through the change log, while `tavel_` keeps
 * each Tavel column in step with its entry. Diagnoses are cached per line, checked against the
 * entry and its Tavel column, and dropped all at once when settings, variables or the picture
 * library change. Suggestions and style changes go through beginEdit, setEditText and endEdit, so
 * they follow the same path as typed edits. While the record is empty one placeholder line shows,
 * and the first insert fills it in place with `changed(1)` rather than adding a row.
 */
#include "record/RecordGridRules.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "document/DocumentChange.h"
#include "document/NumberText.h"
#include "entries/TextByteLength.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "platform/TranslatableText.h"
#include "record/TavelGridRules.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <utility>

namespace mivaro {
namespace {

constexpr double Tolerance = 1e-7;
// A question text of up to this many bytes in the code page is shown whole.
constexpr std::size_t QuestionTextLimit = 53;
// A longer text keeps at most this many bytes, so that with "..." it stays within the limit above.
constexpr std::size_t QuestionTextKept = 50;

// Indexed by RecordField; the number column has an empty heading. These are source texts,
// translated only in fieldHeading.
const char* const FieldHeadings[RecordFieldCount] = {
    "",
    QT_TRANSLATE_NOOP("RecordGridRules", "绘图类型"),
    QT_TRANSLATE_NOOP("RecordGridRules", "绘图方式"),
    QT_TRANSLATE_NOOP("RecordGridRules", "数学表达式"),
    QT_TRANSLATE_NOOP("RecordGridRules", "定义域"),
    QT_TRANSLATE_NOOP("RecordGridRules", "跨度")};

// Anything that is neither a figure nor a text counts as a curve, including an entry of type None.
bool IsCurve(EntryType type) {
    return type != EntryType::Figure && type != EntryType::Text;
}

bool Reads(double number, double expected) {
    return std::fabs(number - expected) <= Tolerance;
}

std::string TypeText(EntryType type) {
    // Type 0 marks an entry added with "添加"; its first edit makes it the function it shows.
    return type == EntryType::None ? EntryTypeLabel(EntryType::Function) : EntryTypeLabel(type);
}

// The Tavel form shows its label even on a figure or text entry; a curve whose form is None still
// shows the normal-form label.
std::string FormText(const DrawEntry& entry) {
    if (entry.form == FormulaForm::Tavel)
        return FormulaFormLabel(FormulaForm::Tavel);
    // Figures and texts have no form; every other form of a curve draws as the normal form.
    if (!IsCurve(entry.type) && entry.form == FormulaForm::None)
        return {};
    return FormulaFormLabel(FormulaForm::Normal);
}

// A span of exactly 0 shows as an empty cell.
std::string SpanText(float span) {
    return span == 0.0f ? std::string() : FormatFloat(span);
}

// The type a type cell's text reads as, as the grid relabels it.
EntryType TypeOf(const std::string& text) {
    // Only Figure, Parametric and Text are matched; any other reading, such as a number matching
    // none of them, falls back to Function.
    const double number = LeadingNumber(text);
    for (EntryType type : {EntryType::Figure, EntryType::Parametric, EntryType::Text})
        if (Reads(number, static_cast<double>(type)))
            return type;
    return EntryType::Function;
}

// A number typed as a span, kept within what a float holds.
float SpanOf(const std::string& text) {
    // The clamp keeps a huge typed number from turning into infinity as a float: 1e300 is stored
    // as FLT_MAX.
    return static_cast<float>(std::clamp(LeadingNumber(text), -double{FLT_MAX}, double{FLT_MAX}));
}

// The bytes of one UTF-8 character starting at `position`; a malformed one counts as one byte.
std::size_t CharacterLength(const std::string& text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    // The lead byte gives the length: below 0xC0 (ASCII or a stray continuation byte) is 1, below
    // 0xE0 is 2, below 0xF0 is 3, anything else 4; for example 0xE4 gives 3.
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence cut short by the end of the text counts as one byte, so the caller always
    // advances and never reads past the end.
    if (position + length > text.size())
        return 1;
    // Each following byte must have the form 10xxxxxx, or the lead byte stands alone.
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[position + i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

// Length in the file's code page; the layout estimate when the conversion is not available.
std::size_t EncodedLength(const std::string& utf8, const TextCodec& codec) {
    const std::optional<std::string> encoded = codec.fromUtf8(utf8);
    // fromUtf8 yields nothing when the text cannot be converted, and the byte-length estimate is
    // used instead.
    return encoded ? encoded->size() : TextByteLength(utf8);
}

// The undo step of an appended entry is named after the tool or page that made it.
std::string AppendCaption(const DrawEntry& entry) {
    if (entry.type == EntryType::Text)
        return QT_TRANSLATE_NOOP("UndoCaption", "插入文字");
    if (entry.type != EntryType::Figure)
        return QT_TRANSLATE_NOOP("UndoCaption", "加入");
    // A figure is matched by the prefix of its expression, for example "FILL(3,4)" gets the fill
    // caption; figures with any other prefix get the generic caption.
    for (const auto& [head, caption] :
         {std::pair{"PENCIL(", QT_TRANSLATE_NOOP("UndoCaption", "铅笔")},
          std::pair{"ERASER(", QT_TRANSLATE_NOOP("UndoCaption", "橡皮")},
          std::pair{"FILL(", QT_TRANSLATE_NOOP("UndoCaption", "填充")},
          std::pair{"IMAGE(", QT_TRANSLATE_NOOP("UndoCaption", "添加图片")}})
        if (entry.expression.rfind(head, 0) == 0)
            return caption;
    return QT_TRANSLATE_NOOP("UndoCaption", "加入");
}

} // namespace

std::string ShortenForQuestion(const std::string& utf8, const TextCodec& codec) {
    // A text that already fits is returned unchanged, with no "...".
    if (EncodedLength(utf8, codec) <= QuestionTextLimit)
        return utf8;
    std::string kept;
    std::size_t bytes = 0;
    // Each character is encoded on its own so it counts its real width in the code page. The loop
    // stops before the character that would pass 50 bytes, so no character is split. With two-byte
    // characters, 30 of them make 60 bytes, so 25 are kept (50 bytes) and "..." is added.
    for (std::size_t position = 0; position < utf8.size();) {
        const std::size_t length = CharacterLength(utf8, position);
        const std::string character = utf8.substr(position, length);
        const std::size_t encoded = EncodedLength(character, codec);
        if (bytes + encoded > QuestionTextKept)
            break;
        kept += character;
        bytes += encoded;
        position += length;
    }
    return kept + "...";
}

RecordGridRules::RecordGridRules(Document& document, ApplicationState& state, Dialogs& dialogs,
                                 const TextCodec& codec, TavelGridRules& tavel)
    : document_(document), state_(state), dialogs_(dialogs), codec_(codec), tavel_(tavel) {}

int RecordGridRules::lineCount() const {
    // Never below 1, so the placeholder line exists while the record is empty.
    return std::max(1, static_cast<int>(document_.record.size()));
}

std::string RecordGridRules::text(int line, int field) const {
    const DrawingRecord& record = document_.record;
    if (line < 1 || line > lineCount())
        return {};
    if (field == NumberField)
        return std::to_string(line);
    // The placeholder line of an empty record shows what an added line shows.
    const DrawEntry blank;
    // The line number is passed straight to entry, so entries are numbered from 1 like lines.
    const DrawEntry& entry = record.empty() ? blank : record.entry(static_cast<std::size_t>(line));
    switch (field) {
    case TypeField:
        return dialogs_.translate("DrawEntry", TypeText(entry.type).c_str());
    case FormField:
        return dialogs_.translate("DrawEntry", FormText(entry).c_str());
    case ExpressionField:
        return entry.expression;
    case DomainField:
        return entry.domain;
    case SpanField:
        return SpanText(entry.span);
    default:
        return {};
    }
}

std::string RecordGridRules::fieldHeading(int field) const {
    return field >= 0 && field < RecordFieldCount
               ? dialogs_.translate("RecordGridRules", FieldHeadings[field])
               : "";
}

EntryDiagnosis RecordGridRules::diagnosis(int line) const {
    if (line < 1 || static_cast<std::size_t>(line) > document_.record.size())
        return {};
    // The lines of a scrolled record are few at a time; a long scroll should not keep them all.
    constexpr std::size_t MaxCached = 4096;
    // The picture library is compared only once picture files are set, because only then do
    // diagnoses look at pictures. A cache holding more than MaxCached lines is emptied too, not
    // trimmed.
    if (!(diagnosedSettings_ == document_.settings) ||
        !(diagnosedVariables_ == document_.variables) ||
        (files_ && diagnosedPictures_ != state_.pictureLibrary) || diagnoses_.size() > MaxCached) {
        diagnoses_.clear();
        diagnosedSettings_ = document_.settings;
        diagnosedVariables_ = document_.variables;
        if (files_)
            diagnosedPictures_ = state_.pictureLibrary;
    }
    const DrawEntry& entry = document_.record.entry(static_cast<std::size_t>(line));
    const TavelColumn* column = document_.tavel.find(line);
    // The column is copied so the cache can later compare it against the column's contents at
    // diagnosis time.
    const std::optional<TavelColumn> tavel =
        column ? std::optional<TavelColumn>(*column) : std::nullopt;
    const auto found = diagnoses_.find(line);
    // A cached line is reused only if both its entry and its Tavel column are unchanged, so an
    // edit invalidates just that line, and only when it is next asked for.
    if (found != diagnoses_.end() && found->second.entry == entry && found->second.tavel == tavel)
        return found->second.diagnosis;
    DiagnosisContext context;
    context.pictures = &state_.pictureLibrary;
    context.files = files_;
    // The canvas decodes with Qt's image readers; a format none of them knows is not drawn.
    context.pictureReadable = [](std::string_view bytes) {
        // The canvas decodes with Qt's image readers: a format none of them knows is not drawn.
        QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        return QImageReader(&buffer).canRead();
    };
    EntryDiagnosis diagnosis = DiagnoseEntry(document_, static_cast<std::size_t>(line), context);
    // The entry and column are stored with the result so the next call can tell whether it still
    // holds.
    diagnoses_[line] = {entry, tavel, diagnosis};
    return diagnosis;
}

std::vector<std::pair<std::size_t, std::size_t>> RecordGridRules::underlined(int line,
                                                                             int field) const {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    // Only expression and domain cells are underlined. Findings below Warning level and empty
    // ranges (to not after from) are dropped.
    if (field != ExpressionField && field != DomainField)
        return ranges;
    const DiagnosisField wanted =
        field == DomainField ? DiagnosisField::Domain : DiagnosisField::Expression;
    for (const Finding& finding : diagnosis(line).findings)
        if (finding.field == wanted && finding.to > finding.from &&
            finding.level >= DiagnosisLevel::Warning)
            ranges.emplace_back(finding.from, finding.to);
    return ranges;
}

std::vector<RecordGridRules::Suggestion> RecordGridRules::suggestions(int line) const {
    std::vector<Suggestion> list;
    // A suggestion with the same field and text as an earlier one is kept once, in the order first
    // found.
    for (const Finding& finding : diagnosis(line).findings) {
        if (!finding.suggestion)
            continue;
        // Any suggestion field other than Domain is applied to the expression cell.
        const Suggestion suggestion{finding.suggestionField == DiagnosisField::Domain
                                        ? int{DomainField}
                                        : int{ExpressionField},
                                    *finding.suggestion};
        if (std::none_of(list.begin(), list.end(), [&](const Suggestion& other) {
                return other.field == suggestion.field && other.text == suggestion.text;
            }))
            list.push_back(suggestion);
    }
    return list;
}

void RecordGridRules::applySuggestion(int line, const Suggestion& suggestion) {
    // The placeholder line of an empty record is refused, since it has no entry to correct.
    if (line < 1 || static_cast<std::size_t>(line) > document_.record.size())
        return;
    beginEdit(line, suggestion.field);
    setEditText(suggestion.text);
    endEdit();
}

void RecordGridRules::finishEdit(GridCell cell, const std::string& edited) {
    // One undo step named "编辑" covers both the entry replacement and any Tavel column created or
    // removed.
    const ChangeStep step(changeLog(), QT_TRANSLATE_NOOP("UndoCaption", "编辑"));
    DrawingRecord& record = document_.record;
    const int line = cell.line;
    // The line's current display texts are taken for every field, then the edited cell's text
    // replaces its own.
    std::array<std::string, RecordFieldCount> cells;
    for (int field = TypeField; field < RecordFieldCount; ++field)
        cells[static_cast<std::size_t>(field)] = text(line, field);
    cells[static_cast<std::size_t>(cell.field)] = edited;

    // The type is relabelled from what the text reads as; a number matching no listed type stores
    // the Function label.
    if (cell.field == TypeField)
        cells[TypeField] = EntryTypeLabel(TypeOf(edited));
    if (cell.field == FormField) {
        // A form reading 2 selects the Tavel form and gives the line a column. Anything else, an
        // empty cell included, becomes the normal form and loses its column.
        if (Reads(LeadingNumber(edited), 2.0)) {
            cells[FormField] = FormulaFormLabel(FormulaForm::Tavel);
            tavel_.createColumnFor(line);
        } else {
            cells[FormField] = FormulaFormLabel(FormulaForm::Normal);
            tavel_.removeColumnFor(line);
        }
    }

    DrawEntry entry;
    // Labels read as their leading digit; an empty form cell reads 0.
    entry.type = static_cast<EntryType>(static_cast<int>(LeadingNumber(cells[TypeField])));
    entry.form = static_cast<FormulaForm>(static_cast<int>(LeadingNumber(cells[FormField])));
    entry.expression = cells[ExpressionField];
    entry.domain = cells[DomainField];
    // The span is read back only when it was edited: its display text may be rounded.
    if (cell.field == SpanField)
        entry.span = SpanOf(edited);
    else if (!record.empty())
        entry.span = record.entry(static_cast<std::size_t>(line)).span;

    // On the placeholder line the entry is inserted as number 1; the row count stays 1, so only a
    // change is reported.
    if (record.empty())
        InsertEntry(document_, changeLog(), 1, std::move(entry));
    else
        ReplaceEntry(document_, changeLog(), static_cast<std::size_t>(line), std::move(entry));
    changed(line);
    state_.documentModified = true;
}

std::optional<int> RecordGridRules::swatchColour(int line, int field) const {
    const DrawingRecord& record = document_.record;
    // Only the expression cell of a real entry shows a swatch.
    if (field != ExpressionField || line < 1 || static_cast<std::size_t>(line) > record.size())
        return std::nullopt;
    return EffectiveEntryColour(record.entry(static_cast<std::size_t>(line)), document_.settings);
}

bool RecordGridRules::takesStyle(int line) const {
    const DrawingRecord& record = document_.record;
    return line >= 1 && static_cast<std::size_t>(line) <= record.size() &&
           EntryTakesStyle(record.entry(static_cast<std::size_t>(line)));
}

EntryStyle RecordGridRules::entryStyle(int line) const {
    if (!takesStyle(line))
        return {};
    return StyleOfEntry(document_.record.entry(static_cast<std::size_t>(line)),
                        document_.settings.parameterName);
}

void RecordGridRules::setEntryColour(int line, std::optional<int> colour) {
    EntryStyle style = entryStyle(line);
    style.colour = colour;
    setEntryStyle(line, style);
}

void RecordGridRules::setEntryWidth(int line, std::optional<int> width) {
    EntryStyle style = entryStyle(line);
    style.width = width;
    setEntryStyle(line, style);
}

void RecordGridRules::setEntryStyle(int line, const EntryStyle& style) {
    if (!takesStyle(line))
        return;
    const DrawEntry& entry = document_.record.entry(static_cast<std::size_t>(line));
    std::string rewritten;
    // A figure has its trailing fields rewritten; a parametric or other curve has its prefix
    // rewritten with the entry's label text.
    if (entry.type == EntryType::Figure) {
        rewritten = WithFigureStyle(entry.expression, style);
    } else {
        const std::string labelText =
            EntryPrefixOf(entry, document_.settings.parameterName).labelText;
        rewritten = entry.type == EntryType::Parametric
                        ? WithParametricPrefix(entry.expression, labelText, style)
                        : WithEntryPrefix(entry.expression, labelText, style);
    }
    // An unchanged expression makes no edit and no empty undo step.
    if (rewritten == entry.expression)
        return;
    // The current cell is saved here and restored after the edit, so the cursor stays where it
    // was.
    const GridCell current = cursor();
    beginEdit(line, ExpressionField);
    setEditText(std::move(rewritten));
    endEdit();
    moveCursor(current.line, current.field);
}

void RecordGridRules::addLine() {
    const ChangeStep step(changeLog(), QT_TRANSLATE_NOOP("UndoCaption", "添加"));
    DrawingRecord& record = document_.record;
    // In an empty record the placeholder line first becomes entry 1, reported as a change because
    // the row already shows.
    if (record.empty()) {
        InsertEntry(document_, changeLog(), 1, DrawEntry{});
        changed(1);
    }
    const int line = static_cast<int>(record.size()) + 1;
    aboutToInsert(line, line);
    InsertEntry(document_, changeLog(), record.size() + 1, DrawEntry{});
    inserted();
    state_.documentModified = true;
}

void RecordGridRules::deleteAt(GridCell cell) {
    // The number column cannot be deleted from.
    if (cell.field < TypeField)
        return;
    const int line = cell.line;
    // The question shows the line's type label and its expression, shortened for the code page.
    const std::string question =
        FillText(dialogs_.translate("RecordGridRules", "确认是否删除函数\r\n%1：%2"),
                 {text(line, TypeField), ShortenForQuestion(text(line, ExpressionField), codec_)});
    if (dialogs_.showMessage(question, dialogs_.translate("RecordGridRules", "确认删除"),
                             MessageButtons::YesNo, MessageIcon::Warning) == MessageResult::Yes) {
        const ChangeStep step(changeLog(), QT_TRANSLATE_NOOP("UndoCaption", "删除"));
        DrawingRecord& record = document_.record;
        // Whatever its form says, a deleted entry's Tavel column must not pass to the entry
        // that takes its number.
        if (!record.empty())
            tavel_.removeColumnFor(line);
        // Removing the only entry leaves the placeholder row in place, so the row is redrawn
        // instead of removed; an empty record only redraws.
        if (record.size() <= 1) {
            if (!record.empty())
                RemoveEntry(document_, changeLog(), 1);
            changed(1);
        } else {
            aboutToRemove(line, line);
            RemoveEntry(document_, changeLog(), static_cast<std::size_t>(line));
            removed();
            // Columns after the deleted line are renumbered once the entry is removed, so they
            // follow their entries down by one.
            tavel_.renumberAfterDelete(line);
        }
    }
    state_.documentModified = true;
}

void RecordGridRules::refresh() {
    aboutToReset();
    // The cursor goes back to the start because the replaced document may have fewer lines.
    moveCursor(0, 0);
    resetDone();
}

void RecordGridRules::showEntry(std::size_t number) {
    if (number >= 1 && number <= document_.record.size())
        changed(static_cast<int>(number));
}

void RecordGridRules::diagnosesChanged() {
    // Every line is redrawn; the cache itself notices changed settings or variables when each line
    // is read again.
    changed(1, lineCount());
}

void RecordGridRules::setPictureFiles(const FileStore& files) {
    files_ = &files;
    // Cached results were made without picture files, so all are dropped before the redraw.
    diagnoses_.clear();
    diagnosesChanged();
}

std::size_t RecordGridRules::AppendEntry(const DrawEntry& entry,
                                         const std::optional<TavelTexts>& tavel) {
    const ChangeStep step(changeLog(), AppendCaption(entry));
    DrawingRecord& record = document_.record;
    const std::size_t number = record.size() + 1;
    // An entry has a Tavel column exactly while it is in the Tavel form, as the grid keeps it.
    if (entry.form == FormulaForm::Tavel)
        tavel_.appendColumn(static_cast<int>(number), tavel ? tavel->coefficients : std::nullopt,
                            tavel ? tavel->constants : std::string());
    // An empty record's placeholder takes the first entry in place, so the row count stays 1 and
    // only a change is reported.
    if (record.empty()) {
        // The placeholder line takes the first entry.
        InsertEntry(document_, changeLog(), 1, entry);
        changed(1);
    } else {
        const int line = static_cast<int>(number);
        aboutToInsert(line, line);
        InsertEntry(document_, changeLog(), number, entry);
        inserted();
    }
    state_.documentModified = true;
    // The entry's 1-based number, which is also its grid line.
    return number;
}

} // namespace mivaro
