/*
 * Checks one draw entry's text and reports its findings: errors that stop it drawing, warnings
 * where it is read other than written, and notes. Each finding carries a message in the
 * EntryDiagnosis translation context and, where possible, a suggested replacement text. A
 * Diagnoser dispatches on the entry type to the figure, text or curve checks, which add Drafts
 * with byte ranges and edits; a curve with no error also gets a trial plot on a ProbeCanvas.
 * suggest then tests each draft's edits by diagnosing the edited text again with suggestions off,
 * and finish turns byte offsets into code-point offsets and orders the findings by level.
 */
#include "diagnosis/EntryDiagnosis.h"

#include "diagnosis/ProbeCanvas.h"
#include "document/ApplicationState.h"
#include "document/Document.h"
#include "document/NumberText.h"
#include "entries/EntryStyle.h"
#include "entries/EntrySyntax.h"
#include "entries/ExpressionReading.h"
#include "expression/CompiledExpression.h"
#include "expression/ExpressionCompiler.h"
#include "expression/Operations.h"
#include "expression/TavelCompiler.h"
#include "platform/FileStore.h"
#include "render/CoordinateMapper.h"
#include "render/CurvePlotter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mivaro {
namespace {

using Level = DiagnosisLevel;
using Field = DiagnosisField;

// The figure command names figure() accepts; any other head before '(' is an error.
constexpr std::string_view FigureHeads[] = {"LINE",   "BOX",    "ELLIPSE", "FILL",
                                            "PENCIL", "ERASER", "IMAGE",   "LEGEND"};
// More evaluations than this for one interval are not checked for undefined operations.
constexpr double MaxCheckedColumns = 20000;
// A parametric range that asks for more samples than this is slow to draw.
constexpr double ManyPoints = 1e7;

// Counts code points in the first bytes of UTF-8 text by skipping continuation bytes (10xxxxxx):
// in 'é1', which is three bytes, an offset of 2 gives 1. Offsets past the end are clamped to the
// text's size.
std::size_t CodePointsBefore(std::string_view text, std::size_t bytes) {
    bytes = std::min(bytes, text.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++count;
    return count;
}

// Every message of the diagnosis is a text of this context.
template <class... Arguments> UiText Said(const char* source, Arguments&&... arguments) {
    return MakeUiText("EntryDiagnosis", source, std::forward<Arguments>(arguments)...);
}

// A value for a message: six significant digits are enough to tell places apart.
std::string ShortNumber(double value) {
    // Rounds through printf's %.6g and reads the result back, so 3.14159265 becomes 3.14159 before
    // FormatNumber writes it.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return FormatNumber(std::strtod(buffer, nullptr));
}

// With suggestions false, no suggestion is made; suggest uses this to check a candidate text
// without starting another round.
struct Options {
    bool suggestions = true;
};

// Findings with byte ranges into the texts, and the edits that would fix them.
struct Draft {
    Finding finding;
    std::vector<TextEdit> edits; // into the field of finding.suggestionField
};

// Holds references to the document, entry and context, so it must not outlive them; drafts_ is
// never cleared, so each run adds to what earlier runs left.
class Diagnoser {
public:
    Diagnoser(const Document& document, const DrawEntry& entry, std::size_t number,
              const DiagnosisContext& context, Options options)
        : document_(document), entry_(entry), number_(number), context_(context),
          options_(options) {}

    EntryDiagnosis run();

private:
    // Keeps the Chinese text as message and the UiText for translation; edits are byte edits into
    // the field named by suggestionField, which can differ from the field the range points into.
    void add(Level level, std::string kind, Field field, std::size_t from, std::size_t to,
             UiText message, std::vector<TextEdit> edits = {},
             Field suggestionField = Field::Expression) {
        Draft draft;
        draft.finding.level = level;
        draft.finding.kind = std::move(kind);
        draft.finding.field = field;
        draft.finding.from = from;
        draft.finding.to = to;
        draft.finding.message = message.chinese();
        draft.finding.text = std::move(message);
        draft.finding.suggestionField = suggestionField;
        draft.edits = std::move(edits);
        drafts_.push_back(std::move(draft));
    }
    bool hasError() const {
        return std::any_of(drafts_.begin(), drafts_.end(),
                           [](const Draft& d) { return d.finding.level == Level::Error; });
    }
    // Matches by kind among the drafts added so far, so the order of the checks decides what it
    // sees.
    bool has(std::string_view kind) const {
        return std::any_of(drafts_.begin(), drafts_.end(),
                           [&](const Draft& d) { return d.finding.kind == kind; });
    }

    void figure();
    void text();
    void curve();
    // `part`: null, or the text that names the part ("x：%1") around each message.
    void curveText(std::size_t begin, std::size_t end, const char* part);
    void functionDomain();
    void parametricRange();
    void colourField(std::size_t from, std::string_view field);
    void cornerField(std::size_t from, std::string_view field);
    void valueChecks();
    void undefinedPlaces(const CoordinateMapper& mapper);
    void suggest();
    EntryDiagnosis finish() const;

    const Document& document_;
    const DrawEntry& entry_;
    std::size_t number_;
    const DiagnosisContext& context_;
    Options options_;
    std::vector<Draft> drafts_;
};

// ---- Figures and texts

// Byte offsets of the fields of a comma-separated text that starts at `base`.
std::vector<std::size_t> FieldStarts(std::string_view text, std::size_t base) {
    // For example, 'a,b,,c' from base 5 gives 5, 7, 9, 10: one start per field, empty fields
    // included.
    std::vector<std::size_t> starts{base};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ',')
            starts.push_back(base + i + 1);
    return starts;
}

bool IsUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Only '#' followed by six uppercase hexadecimal digits passes; otherwise the warning shows the
// colour the field is read as, and an edit is offered only when upper-casing alone makes it pass,
// so '#ff00aa' gets '#FF00AA' while 'red' gets none.
void Diagnoser::colourField(std::size_t from, std::string_view field) {
    const bool readable = field.size() == 7 && field[0] == '#' &&
                          std::all_of(field.begin() + 1, field.end(), IsUpperHex);
    if (readable)
        return;
    const std::string upper = UpperCase(field);
    std::vector<TextEdit> edits;
    if (upper.size() == 7 && upper[0] == '#' &&
        std::all_of(upper.begin() + 1, upper.end(), IsUpperHex))
        edits.push_back({from, field.size(), upper});
    const std::string read = ColourHex(ColourFromHex(field, BlueDigits::Characters6To7));
    add(Level::Warning, "colour-unreadable", Field::Expression, from, from + field.size(),
        Said(
            QT_TRANSLATE_NOOP("EntryDiagnosis", "颜色“%1”只认“#”加六位大写十六进制数字，读作 %2。"),
            field, read),
        std::move(edits));
}

void Diagnoser::figure() {
    const std::string& text = entry_.expression;
    const std::optional<FigureText> figure = SplitFigureText(text);
    // A text that SplitFigureText cannot split is marked whole as an error and is checked no
    // further.
    if (!figure) {
        add(Level::Error, "unknown-head", Field::Expression, 0, text.size(),
            Said(QT_TRANSLATE_NOOP("EntryDiagnosis", "图形命令缺少“(”，不绘制。")));
        return;
    }
    // The arguments start one byte after the first '(', and every field offset below is based
    // there.
    const std::size_t open = text.find('(');
    if (std::find(std::begin(FigureHeads), std::end(FigureHeads), figure->head) ==
        std::end(FigureHeads)) {
        add(Level::Error, "unknown-head", Field::Expression, 0, open,
            Said(QT_TRANSLATE_NOOP("EntryDiagnosis", "未知的图形命令“%1”，不绘制。"),
                 text.substr(0, open)));
        return;
    }
    const std::size_t base = open + 1;
    const std::vector<std::string> fields = SplitFields(figure->arguments, ',');
    const std::vector<std::size_t> starts = FieldStarts(figure->arguments, base);
    if (figure->head == "PENCIL" || figure->head == "ERASER") {
        // Point i is fields 2i + 1 and 2i + 2: a line needs two points.
        if (fields.size() < 5)
            add(Level::Error, "too-few-points", Field::Expression, 0, text.size(),
                Said(QT_TRANSLATE_NOOP("EntryDiagnosis", "笔迹少于两个点，不绘制。")));
    } else if (figure->head == "LINE" || figure->head == "BOX" || figure->head == "ELLIPSE") {
        // Fields 1 to 4 are the corners, each read by its leading number.
        for (std::size_t i = 1; i < std::min<std::size_t>(fields.size(), 5); ++i)
            cornerField(starts[i], fields[i]);
        // ParseFigureStyle reads the whole argument text, so the warning marks the arguments from
        // just after '(' to their end.
        if (ParseFigureStyle(figure->head, figure->arguments).unreadable)
            add(Level::Warning, "style-unreadable", Field::Expression, base,
                base + figure->arguments.size(),
                Said(QT_TRANSLATE_NOOP("EntryDiagnosis",
                                       "颜色或线宽无法读取，按前景色和笔宽绘制。颜色写作“#”加六位"
                                       "十六进制数字，线宽为 1 到 100 的整数。")));
    } else if (figure->head == "FILL") {
        // FILL's colour is the fourth field, index 3, and is checked only when present.
        if (fields.size() > 3)
            colourField(starts[3], fields[3]);
    } else if (figure->head == "IMAGE") {
        // Here the colour is the seventh field, checked only when it is longer than six
        // characters.
        const std::vector<std::string> limited = SplitFields(figure->arguments, ',', 7);
        if (limited.size() > 6 && limited[6].size() > 6)
            colourField(starts[6], limited[6]);
        // The picture is checked only when the context gives both a file store and a picture list;
        // with no resolved path, a default FileRead is judged.
        if (context_.files && context_.pictures) {
            const std::string_view file = FieldAt(limited, 0);
            const std::optional<std::string> path = ResolvePictureFile(file, *context_.pictures);
            // Read as a Draw reads it: a file over the size limit is refused, not read.
            const FileRead read = path ? context_.files->read(*path, MostPictureBytes) : FileRead{};
            const char* problem = nullptr;
            if (read.status == ReadStatus::Missing)
                problem = QT_TRANSLATE_NOOP("EntryDiagnosis", "找不到图片文件“%1”，不绘制。");
            else if (read.status != ReadStatus::Read || read.bytes.empty() ||
                     (context_.pictureReadable && !context_.pictureReadable(read.bytes)))
                problem = QT_TRANSLATE_NOOP("EntryDiagnosis", "图片文件“%1”无法读取，不绘制。");
            // Both problems share the kind missing-picture and mark only the file field.
            if (problem)
                add(Level::Error, "missing-picture", Field::Expression, base, base + file.size(),
                    Said(problem, file));
        }
    }
}

// A field passes when it is non-empty and made up entirely of its leading number; otherwise the
// warning shows what LeadingNumber reads, so '3cm' gets the edit '3' and 'abc', with no leading
// number, gets no edit.
void Diagnoser::cornerField(std::size_t from, std::string_view field) {
    const std::size_t length = LeadingNumberLength(field);
    if (!field.empty() && length == field.size())
        return;
    const std::string read = FormatNumber(LeadingNumber(field));
    // Only a number followed by other characters has a likely meaning to offer.
    std::vector<TextEdit> edits;
    if (length > 0)
        edits.push_back({from, field.size(), read});
    add(Level::Warning, "ignored-text", Field::Expression, from, from + field.size(),
        Said(QT_TRANSLATE_NOOP("EntryDiagnosis", "坐标“%1”读作 %2。"), field, read),
        std::move(edits));
}

void Diagnoser::text() {
    constexpr std::size_t FieldCount = 11;
    const std::string& text = entry_.expression;
    const std::vector<std::string> fields = SplitFields(text, ',');
    const std::vector<std::size_t> starts = FieldStarts(text, 0);
    // More than eleven fields can only come from commas inside the text; thirteen fields, for
    // example, give extra 2 and mark from the first comma up to the third.
    if (fields.size() > FieldCount) {
        // The text itself held the extra commas: everything after the first one moved on.
        const std::size_t extra = fields.size() - FieldCount;
        add(Level::Warning, "comma-in-text", Field::Expression, starts[1] - 1,
            starts[extra + 1] - 1,
            Said(QT_TRANSLATE_NOOP("EntryDiagnosis",
                                   "文字中不能有“,”：逗号后的部分被当作字体等设置。")));
        return;
    }
    // With exactly eleven fields the last one is the colour; with fewer, no colour is checked.
    if (fields.size() == FieldCount)
        colourField(starts[10], fields[10]);
}

// ---- Curves

void Diagnoser::curveText(std::size_t begin, std::size_t end, const char* part) {
    // bodyBegin is the byte offset of the part after the first '=' within the whole expression, so
    // the ranges and edits below point into the entry's own text.
    const std::string_view text = std::string_view(entry_.expression).substr(begin, end - begin);
    const std::size_t equals = text.find('=');
    const std::size_t bodyBegin = equals == std::string_view::npos ? begin : begin + equals + 1;
    const std::string_view body = ExpressionBody(text);
    // When a part is named, each message is wrapped in it, so the messages of the x part appear
    // inside 'x：%1'.
    const auto inPart = [part](UiText message) {
        return part ? Said(part, std::move(message)) : message;
    };
    // A Tavel part is checked only for its length and for compiling against this entry's number;
    // the reading checks below are skipped.
    if (entry_.form == FormulaForm::Tavel) {
        CompiledExpression compiled;
        if (body.size() < 4)
            add(Level::Error, "tavel-too-short", Field::Expression, bodyBegin, end,
                inPart(Said(
                    QT_TRANSLATE_NOOP("EntryDiagnosis", "Tavel式表达式不足4个字符，不绘制。"))));
        else if (!CompileTavel(body, static_cast<int>(number_), document_, compiled))
            add(Level::Error, "tavel-without-data", Field::Expression, bodyBegin, end,
                Said(QT_TRANSLATE_NOOP("EntryDiagnosis",
                                       "本条目没有“Tavel式”变量，不绘制。可在“绘图方式”"
                                       "中重新选择“2-Tavel式”。")));
        return;
    }
    // An empty part and an empty body after '=' get different messages under the same kind.
    if (body.empty()) {
        add(Level::Error, "empty-expression", Field::Expression, begin, end,
            inPart(text.empty()
                       ? Said(QT_TRANSLATE_NOOP("EntryDiagnosis", "表达式为空，不绘制。"))
                       : Said(QT_TRANSLATE_NOOP("EntryDiagnosis", "“=”后没有表达式，不绘制。"))));
        return;
    }
    // ReadExpression works on the whole expression with the body's range, so its offsets need no
    // shifting; its warnings stay warnings and the rest become notes.
    for (ReadingFinding& found : ReadExpression(entry_.expression, bodyBegin, end, document_))
        add(found.warning ? Level::Warning : Level::Note, std::move(found.kind), Field::Expression,
            found.from, found.to, inPart(std::move(found.text)), std::move(found.edits));
}

// Pieces 2k and 2k+1 are the lower and upper sides of interval k, joined back as written.
std::string IntervalText(const std::vector<std::string>& pieces, std::size_t k) {
    return pieces[2 * k] + "," + pieces[2 * k + 1];
}

// The domain of a function or the range of a parametric curve: pieces that do not read as
// written, reversed and incomplete intervals.
void Diagnoser::functionDomain() {
    // For parametric entries the same text is a range, and the unbounded marks 'i' and 'a' are
    // allowed only for functions.
    const bool function = entry_.type != EntryType::Parametric;
    const std::string& domain = entry_.domain;
    if (domain.empty())
        return;
    const std::vector<std::string> pieces = SplitFields(domain, ',');
    const std::vector<std::size_t> starts = FieldStarts(domain, 0);
    // Fewer than two pieces cannot hold an interval; functions and ranges get different messages.
    if (pieces.size() < 2) {
        add(Level::Warning, "domain-unreadable", Field::Domain, 0, domain.size(),
            function ? Said(QT_TRANSLATE_NOOP("EntryDiagnosis",
                                              "定义域“%1”无法读取，按整个可见范围绘制。"),
                            domain)
                     : Said(QT_TRANSLATE_NOOP("EntryDiagnosis",
                                              "范围“%1”无法读取，绘制时改为 (0,100)。"),
                            domain));
        return;
    }
    // '[0,1],[2,3]' splits into four pieces starting at 0, 3, 6 and 9, giving two intervals; an
    // odd last piece is marked from the comma before it.
    const std::size_t intervals = pieces.size() / 2;
    if (pieces.size() % 2 != 0)
        add(Level::Warning, "domain-incomplete", Field::Domain, starts.back() - 1, domain.size(),
            Said(QT_TRANSLATE_NOOP("EntryDiagnosis", "最后一段“%1”不完整，被忽略。"),
                 pieces.back()));

    std::size_t reversed = 0;
    std::vector<TextEdit> bracketEdits;
    for (std::size_t k = 0; k < intervals; ++k) {
        const std::string& lowerSide = pieces[2 * k];
        const std::string& upperSide = pieces[2 * k + 1];
        const std::size_t lowerStart = starts[2 * k];
        const std::size_t upperStart = starts[2 * k + 1];
        const auto readsWhole = [](std::string_view bound) {
            return !bound.empty() && LeadingNumberLength(bound) == bound.size();
        };
        // The text inside the brackets: the first character of the lower side and the last of the
        // upper side are dropped whether or not they are brackets.
        const std::string_view lowerText =
            lowerSide.empty() ? std::string_view() : std::string_view(lowerSide).substr(1);
        const std::string_view upperText =
            upperSide.empty() ? std::string_view()
                              : std::string_view(upperSide).substr(0, upperSide.size() - 1);
        const bool lowerMark = function && lowerText == "i";
        const bool upperMark = function && upperText == "a";
        const bool lowerBracket =
            !lowerSide.empty() && (lowerSide[0] == '(' || lowerSide[0] == '[');
        const bool upperBracket =
            !upperSide.empty() && (upperSide.back() == ')' || upperSide.back() == ']');
        const bool lowerReads = lowerBracket && (lowerMark || readsWhole(lowerText));
        const bool upperReads = upperBracket && (upperMark || readsWhole(upperText));
        // An interval reads as written only if both sides have a bracket and a whole number, or
        // for functions 'i' below and 'a' above; '[0,2x]' is reported as read [0,2].
        if (!lowerReads || !upperReads) {
            std::vector<TextEdit> edits;
            // Two plain numbers without brackets: the brackets were forgotten.
            if (!lowerBracket && !upperBracket && readsWhole(lowerSide) && readsWhole(upperSide))
                edits = {{lowerStart, 0, "["}, {upperStart + upperSide.size(), 0, "]"}};
            const auto shown = [](bool mark, std::string_view text, bool isLower) {
                if (mark)
                    return std::string(isLower ? "i" : "a");
                return FormatNumber(LeadingNumber(text));
            };
            // Any lower side that does not start with '(' is shown with '[', and any upper side
            // that does not end with ')' with ']'.
            const std::string read =
                std::string(lowerSide.empty() || lowerSide[0] != '(' ? "[" : "(") +
                shown(lowerMark, lowerText, true) + "," + shown(upperMark, upperText, false) +
                (upperSide.empty() || upperSide.back() != ')' ? "]" : ")");
            add(Level::Warning, "domain-unreadable", Field::Domain, lowerStart,
                upperStart + upperSide.size(),
                Said(function ? QT_TRANSLATE_NOOP("EntryDiagnosis",
                                                  "区间“%1”读作 %2（端点应写成 [下限,上限]，"
                                                  "“i”“a”表示无界）。")
                              : QT_TRANSLATE_NOOP("EntryDiagnosis",
                                                  "区间“%1”读作 %2（端点应写成 [下限,上限]）。"),
                     IntervalText(pieces, k), read),
                std::move(edits), Field::Domain);
        }
        // An unbounded side has no number to compare, so such an interval is never counted as
        // reversed.
        if (lowerMark || upperMark)
            continue;
        const double lower = LeadingNumber(lowerText);
        const double upper = LeadingNumber(upperText);
        // '[3,1]' is counted as reversed; when both sides read as written, the edits swap the two
        // numbers to give '[1,3]'.
        if (lower > upper) {
            ++reversed;
            std::vector<TextEdit> edits;
            if (lowerReads && upperReads)
                edits = {{lowerStart + 1, lowerText.size(), std::string(upperText)},
                         {upperStart, upperText.size(), std::string(lowerText)}};
            add(Level::Warning, "domain-reversed", Field::Domain, lowerStart,
                upperStart + upperSide.size(),
                Said(QT_TRANSLATE_NOOP("EntryDiagnosis", "区间“%1”的下限大于上限，这一段不绘制。"),
                     IntervalText(pieces, k)),
                std::move(edits), Field::Domain);
        }
    }
    // Nothing at all is drawn when every interval is reversed.
    if (reversed > 0 && reversed == intervals && pieces.size() % 2 == 0)
        for (Draft& draft : drafts_)
            if (draft.finding.kind == "domain-reversed")
                draft.finding.level = Level::Error;
}

void Diagnoser::parametricRange() {
    functionDomain();
    // Written negated so that a NaN step, which fails every comparison, is replaced too.
    const bool defaultStep =
        !(static_cast<double>(entry_.span) > Tolerance) || !std::isfinite(entry_.span);
    if (defaultStep) {
        add(Level::Note, "step-replaced", Field::Expression, 0, 0,
            Said(QT_TRANSLATE_NOOP("EntryDiagnosis", "步长不大于 1e-7，绘制时改为 0.1。")));
        return;
    }
    const std::optional<std::vector<DomainInterval>> intervals = ParseDomain(entry_.domain, false);
    if (!intervals)
        return;
    // The point count is the sum of (upper − lower) / step over the intervals, with a missing
    // bound counted as 0: '[0,100]' with step 1e-6 gives about 1e8 and a warning.
    double points = 0;
    for (const DomainInterval& interval : *intervals)
        points += std::max(0.0, interval.upper.value_or(0) - interval.lower.value_or(0)) /
                  static_cast<double>(entry_.span);
    if (points > ManyPoints)
        add(Level::Warning, "too-many-points", Field::Domain, 0, entry_.domain.size(),
            Said(QT_TRANSLATE_NOOP("EntryDiagnosis",
                                   "范围与步长给出约 %1 个点，超过一千万，绘制会很慢。"),
                 ShortNumber(points)));
}

// valueChecks runs last, so hasError and has see every earlier finding.
void Diagnoser::curve() {
    const std::string& text = entry_.expression;
    // A style before the first "=" that cannot be read is no style: the entry draws in the
    // foreground colour and pen size.
    if (EntryPrefixOf(entry_, document_.settings.parameterName).styleUnreadable) {
        const std::size_t equals = text.find('=');
        add(Level::Warning, "style-unreadable", Field::Expression, 0,
            equals == std::string::npos ? text.size() : equals,
            Said(QT_TRANSLATE_NOOP("EntryDiagnosis",
                                   "样式无法读取，按前景色和笔宽绘制。颜色写作“#”"
                                   "加六位十六进制数字，线宽为 1 到 100 的整数。")));
    }
    if (entry_.type == EntryType::Parametric) {
        const std::size_t semicolon = text.find(';');
        if (semicolon == std::string::npos) {
            add(Level::Error, "missing-semicolon", Field::Expression, 0, text.size(),
                Said(QT_TRANSLATE_NOOP("EntryDiagnosis",
                                       "参数方程缺少分隔 x 与 y 表达式的“;”，不绘制。")));
            return;
        }
        // Text after a second ';' is in neither part.
        const std::size_t second = text.find(';', semicolon + 1);
        curveText(0, semicolon, QT_TRANSLATE_NOOP("EntryDiagnosis", "x：%1"));
        curveText(semicolon + 1, second == std::string::npos ? text.size() : second,
                  QT_TRANSLATE_NOOP("EntryDiagnosis", "y：%1"));
        parametricRange();
    } else {
        curveText(0, text.size(), nullptr);
        functionDomain();
    }
    // A trial plot of more points than a Draw can take in reasonable time is not made.
    if (!hasError() && !has("too-many-points"))
        valueChecks();
}

// ---- What the values show: operations without a value, and curves that miss the canvas.

void Diagnoser::undefinedPlaces(const CoordinateMapper& mapper) {
    // Only non-Tavel, non-parametric entries whose compiled expression has a guarded operation are
    // scanned.
    if (entry_.form == FormulaForm::Tavel || entry_.type == EntryType::Parametric)
        return;
    CompiledExpression compiled;
    if (!CompileExpression(ExpressionBody(entry_.expression), document_, compiled) ||
        !HasGuardedOperation(compiled))
        return;
    const std::optional<std::vector<DomainInterval>> domain = ParseDomain(entry_.domain, true);
    // An unreadable domain is scanned as one default interval.
    const std::vector<DomainInterval> intervals = domain ? *domain : std::vector{DomainInterval{}};

    // Runs of columns, in math x, where some operation had no value; and the defined ones.
    struct Run {
        double from, to;
        bool defined;
        bool startsAtEdge, endsAtEdge;
    };
    std::vector<std::vector<Run>> runsPerInterval;
    bool anyUndefined = false;
    bool anyDefined = false;
    for (const DomainInterval& interval : intervals) {
        std::vector<Run> runs;
        const std::optional<FunctionColumns> columns = ColumnsOf(mapper, interval);
        // An interval with no columns, or with more than MaxCheckedColumns of them, gets an empty
        // run list, which keeps runsPerInterval aligned with intervals.
        if (!columns || columns->last - columns->first > MaxCheckedColumns) {
            runsPerInterval.push_back({});
            continue;
        }
        const double count = columns->last - columns->first;
        // One evaluation per screen column, first to last inclusive; neighbouring columns of equal
        // definedness merge into one run whose from and to are the math x of its first and last
        // column.
        for (double step = 0; step <= count; ++step) {
            const double x = mapper.ScreenToMathX(columns->first + step);
            const bool defined = !MeetsUndefinedOperation(compiled, x, document_);
            (defined ? anyDefined : anyUndefined) = true;
            if (!runs.empty() && runs.back().defined == defined)
                runs.back().to = x;
            else
                runs.push_back({x, x, defined, step == 0, false});
        }
        if (!runs.empty())
            runs.back().endsAtEdge = true;
        runsPerInterval.push_back(std::move(runs));
    }
    if (!anyUndefined)
        return;

    // Each undefined run becomes one place in the message, a single number for one column and
    // [from,to] for more, separated by a translatable list mark.
    std::vector<UiText> places;
    std::string suggestion;
    for (std::size_t k = 0; k < intervals.size(); ++k) {
        for (const Run& run : runsPerInterval[k]) {
            if (!run.defined) {
                if (!places.empty())
                    places.push_back(Said(QT_TRANSLATE_NOOP("EntryDiagnosis", "、")));
                places.push_back(UiText::Verbatim(run.from == run.to
                                                      ? ShortNumber(run.from)
                                                      : "[" + ShortNumber(run.from) + "," +
                                                            ShortNumber(run.to) + "]"));
                continue;
            }
            // A defined run keeps its interval's own bound where it reaches it.
            const DomainInterval& interval = intervals[k];
            if (!suggestion.empty())
                suggestion += ",";
            // For example, over an unbounded interval, an undefined run left of 0 followed by a
            // defined run from 0 to the right edge gives the suggestion '[0,a)'.
            if (run.startsAtEdge && !interval.lower)
                suggestion += "(i";
            else if (run.startsAtEdge)
                suggestion +=
                    std::string(interval.lowerClosed ? "[" : "(") + FormatNumber(*interval.lower);
            else
                suggestion += "[" + ShortNumber(run.from);
            suggestion += ",";
            if (run.endsAtEdge && !interval.upper)
                suggestion += "a)";
            else if (run.endsAtEdge)
                suggestion +=
                    FormatNumber(*interval.upper) + std::string(interval.upperClosed ? "]" : ")");
            else
                suggestion += ShortNumber(run.to) + "]";
        }
    }
    std::vector<TextEdit> edits;
    // The suggested domain replaces the whole domain text and is offered only if some column was
    // defined.
    if (anyDefined)
        edits.push_back({0, entry_.domain.size(), suggestion});
    // The range marks the whole expression, while suggestionField sends the edit to the domain.
    add(Level::Warning, "out-of-domain", Field::Expression, 0, entry_.expression.size(),
        Said(QT_TRANSLATE_NOOP("EntryDiagnosis", "x 在 %1 处运算无定义，曲线在那里画的是代替的值"
                                                 "（多为 0），不是所写的函数。"),
             UiText::Joined(std::move(places))),
        std::move(edits), Field::Domain);
}

// Probes on a canvas of the context's size with the document's view settings: first the undefined
// places, then a plot of a copy of the entry; a canvas left untouched means no point landed on it.
void Diagnoser::valueChecks() {
    if (entry_.type != EntryType::Parametric && entry_.type != EntryType::Function &&
        entry_.type != EntryType::None)
        return;
    ProbeCanvas canvas(context_.canvasWidth, context_.canvasHeight);
    CoordinateMapper mapper(document_.settings, canvas);
    mapper.UpdateSampleRange();
    undefinedPlaces(mapper);
    PlotEntryCopy(canvas, mapper, document_, entry_, number_);
    if (!canvas.touched())
        add(Level::Note, "off-canvas", Field::Expression, 0, entry_.expression.size(),
            Said(QT_TRANSLATE_NOOP("EntryDiagnosis", "曲线没有一点落在画布上。")));
}

// ---- Suggestions

std::string Applied(std::string_view text, std::vector<TextEdit> edits) {
    // Applies edits from the highest position down, so each edit's offsets are still those of the
    // original text; the edits are byte offsets and must not overlap.
    std::sort(edits.begin(), edits.end(),
              [](const TextEdit& a, const TextEdit& b) { return a.position > b.position; });
    std::string result(text);
    for (const TextEdit& edit : edits)
        result.replace(edit.position, edit.length, edit.insert);
    return result;
}

// Ranges are half-open, so [2,5) and [5,7) do not overlap, and two insertions clash only at the
// same position.
bool Overlap(const std::vector<TextEdit>& edits, const TextEdit& edit) {
    return std::any_of(edits.begin(), edits.end(), [&](const TextEdit& other) {
        const std::size_t end = edit.position + edit.length;
        const std::size_t otherEnd = other.position + other.length;
        if (edit.length == 0 && other.length == 0)
            return edit.position == other.position;
        return edit.position < otherEnd && other.position < end;
    });
}

// Each suggestion diagnoses its text again, and the mend of all faults together weighs every edit
// against the others: a text with more faults than this (a pasted stroke read as a function)
// gets none, so that its diagnosis stays quick.
constexpr std::size_t MostSuggestedFaults = 32;

void Diagnoser::suggest() {
    const std::size_t faults = std::count_if(drafts_.begin(), drafts_.end(),
                                             [](const Draft& d) { return !d.edits.empty(); });
    if (!options_.suggestions || faults > MostSuggestedFaults)
        return;
    const bool hadUndefined = has("out-of-domain");
    // A suggestion is offered only when the text it gives has nothing left at warning or error
    // level, apart from operations without a value that the text had already.
    const auto clean = [&](Field field, const std::string& text) {
        DrawEntry changed = entry_;
        (field == Field::Domain ? changed.domain : changed.expression) = text;
        const EntryDiagnosis check =
            Diagnoser(document_, changed, number_, context_, Options{false}).run();
        return std::none_of(check.findings.begin(), check.findings.end(), [&](const Finding& f) {
            return f.level >= Level::Warning && !(hadUndefined && f.kind == "out-of-domain");
        });
    };
    for (Draft& draft : drafts_) {
        if (draft.edits.empty())
            continue;
        const Field field = draft.finding.suggestionField;
        const std::string& original = field == Field::Domain ? entry_.domain : entry_.expression;
        // The draft's own edits are tried first; only if they leave a warning or an error is the
        // combined mend tried.
        std::string alone = Applied(original, draft.edits);
        if (clean(field, alone)) {
            draft.finding.suggestion = std::move(alone);
            continue;
        }
        // Several faults of the same text: the one text that mends all of them.
        std::vector<TextEdit> all;
        // Gathers the edits of every draft for the same field in draft order, skipping any that
        // overlap one already taken; the domain suggestion from undefined places is left out.
        for (const Draft& other : drafts_)
            if (other.finding.suggestionField == field && other.finding.kind != "out-of-domain")
                for (const TextEdit& edit : other.edits)
                    if (!Overlap(all, edit))
                        all.push_back(edit);
        std::string together = Applied(original, all);
        // A combined text equal to the single one was already rejected, so it is not checked
        // again.
        if (together != alone && clean(field, together))
            draft.finding.suggestion = std::move(together);
    }
}

// Findings leave with code-point offsets into their own field's text; the diagnosis level is the
// highest among them, or the default when there are none.
EntryDiagnosis Diagnoser::finish() const {
    EntryDiagnosis diagnosis;
    for (const Draft& draft : drafts_) {
        Finding finding = draft.finding;
        const std::string& text =
            finding.field == Field::Domain ? entry_.domain : entry_.expression;
        finding.from = CodePointsBefore(text, finding.from);
        finding.to = CodePointsBefore(text, finding.to);
        diagnosis.level = std::max(diagnosis.level, finding.level);
        diagnosis.findings.push_back(std::move(finding));
    }
    // Errors first, then warnings, then notes; in text order within a level.
    std::stable_sort(diagnosis.findings.begin(), diagnosis.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.level > b.level; });
    return diagnosis;
}

// An empty expression gives an empty diagnosis with no checks; suggest runs before finish because
// finish copies the findings.
EntryDiagnosis Diagnoser::run() {
    if (entry_.expression.empty())
        return {};
    switch (entry_.type) {
    case EntryType::Figure:
        figure();
        break;
    case EntryType::Text:
        text();
        break;
    default:
        curve();
        break;
    }
    suggest();
    return finish();
}

} // namespace

std::string EntryDiagnosis::reason() const {
    return reasonText().chinese();
}

// Joins up to MostLines messages with line breaks; 25 findings, for example, show 20 lines and
// then a line with the total 25.
UiText EntryDiagnosis::reasonText() const {
    // A tooltip of thousands of lines helps nobody: the first ones and how many there are.
    constexpr std::size_t MostLines = 20;
    std::vector<UiText> lines;
    for (std::size_t i = 0; i < findings.size() && i < MostLines; ++i) {
        if (!lines.empty())
            lines.push_back(UiText::Verbatim("\n"));
        lines.push_back(findings[i].text);
    }
    if (findings.size() > MostLines) {
        lines.push_back(UiText::Verbatim("\n"));
        lines.push_back(Said(QT_TRANSLATE_NOOP("EntryDiagnosis", "……（共 %1 条）"),
                             std::to_string(findings.size())));
    }
    return UiText::Joined(std::move(lines));
}

// Any level outside the three gives an empty name.
std::string_view LevelName(DiagnosisLevel level) {
    switch (level) {
    case DiagnosisLevel::Error:
        return "error";
    case DiagnosisLevel::Warning:
        return "warning";
    case DiagnosisLevel::Note:
        return "note";
    default:
        return "";
    }
}

// Runs with default Options, so suggestions are made.
EntryDiagnosis DiagnoseEntryText(const Document& document, const DrawEntry& entry,
                                 std::size_t number, const DiagnosisContext& context) {
    return Diagnoser(document, entry, number, context, Options{}).run();
}

EntryDiagnosis DiagnoseEntry(const Document& document, std::size_t number,
                             const DiagnosisContext& context) {
    // Entry numbers count from 1; a number outside 1 to the record size gives an empty diagnosis.
    if (number < 1 || number > document.record.size())
        return {};
    return DiagnoseEntryText(document, document.record.entry(number), number, context);
}

} // namespace mivaro
