#pragma once

#include "document/ApplicationState.h"
#include "document/DocumentSettings.h"
#include "document/DrawEntry.h"
#include "document/TavelData.h"
#include "document/Variable.h"
#include "entries/EntryStyle.h"
#include "record/EntryAppender.h"
#include "record/GridRules.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace mivaro {

class Dialogs;
class FileStore;
class TavelGridRules;
class TextCodec;
struct ApplicationState;
struct Document;

// The fields of a record grid line.
enum RecordField {
    NumberField = 0, // the entry's number; not editable
    TypeField = 1,
    FormField = 2,
    ExpressionField = 3,
    DomainField = 4,
    SpanField = 5,
    RecordFieldCount = 6,
};

// The grid "绘图记录": one line per draw entry, or one placeholder line while the record is
// empty. A cell shows its entry's field: the type label ("1-函数" also for an entry added with
// "添加" and not yet edited), the form label ("2-Tavel式" for the Tavel form, "1-普通式" for any
// other form of a curve, nothing for a figure or text entry without a form), the texts, and the
// span unless it is 0.
//
// A finished edit copies the whole line into its entry: the type and form as their labels read,
// the texts, and the span (read only when its cell was edited). Choosing a form gives the entry
// a Tavel column or takes it away. The rules also append entries for the design window and the
// canvas tools (EntryAppender).
class RecordGridRules final : public GridRules, public EntryAppender {
public:
    RecordGridRules(Document& document, ApplicationState& state, Dialogs& dialogs,
                    const TextCodec& codec, TavelGridRules& tavel);

    int lineCount() const override;
    int fieldCount() const override { return RecordFieldCount; }
    std::string text(int line, int field) const override;
    std::string fieldHeading(int field) const override;
    bool isEditable(int field) const override {
        return field >= TypeField && field < RecordFieldCount;
    }
    // Computed when a line is first shown, and again only when its entry or what the reading
    // depends on (settings, variables, its Tavel column) changed.
    EntryDiagnosis diagnosis(int line) const override;
    int markedField() const override { return TypeField; }
    std::vector<std::pair<std::size_t, std::size_t>> underlined(int line, int field) const override;

    // A suggested text of the line's findings, as the cell's menu offers it.
    struct Suggestion {
        int field = ExpressionField; // ExpressionField or DomainField
        std::string text;
    };
    std::vector<Suggestion> suggestions(int line) const;
    // "改为 …": one edit of the cell through the end-of-edit rules, as if the user typed it.
    void applySuggestion(int line, const Suggestion& suggestion);

    // "添加": a line for a blank entry; an empty record becomes two blank entries, the first
    // standing for the placeholder line.
    void addLine();
    // RefreshWindows: the document was replaced.
    void refresh();
    // Draw changed entry `number` (a parametric entry got its default range or step).
    void showEntry(std::size_t number);
    // The document's variables or parameter name changed: every line's diagnosis may differ.
    void diagnosesChanged();
    // The program's file access: from now on IMAGE entries whose picture file is missing,
    // unreadable or refused are diagnosed too. Without it pictures are not looked for.
    void setPictureFiles(const FileStore& files);

    // The expression cell's swatch: the colour the entry draws in.
    std::optional<int> swatchColour(int line, int field) const override;
    // Whether line's entry can carry a colour and width (functions, parametric curves, LINE,
    // BOX, ELLIPSE), and the ones it has.
    bool takesStyle(int line) const;
    EntryStyle entryStyle(int line) const;
    // "颜色…" and "线宽…": the entry's prefix (or a figure's trailing fields) rewritten with this
    // colour or width, none meaning the foreground colour or the pen size. One edit of the
    // expression cell, made like a typed one; the current cell stays where it was.
    void setEntryColour(int line, std::optional<int> colour);
    void setEntryWidth(int line, std::optional<int> width);

    std::size_t AppendEntry(const DrawEntry& entry,
                            const std::optional<TavelTexts>& tavel) override;

protected:
    void finishEdit(GridCell cell, const std::string& text) override;
    void deleteAt(GridCell cell) override;

private:
    void setEntryStyle(int line, const EntryStyle& style);

    Document& document_;
    ApplicationState& state_;
    Dialogs& dialogs_;
    const TextCodec& codec_;
    TavelGridRules& tavel_;

    struct CachedDiagnosis {
        DrawEntry entry;
        std::optional<TavelColumn> tavel;
        EntryDiagnosis diagnosis;
    };
    // Only lines that were shown; emptied when what every reading depends on changes.
    mutable std::unordered_map<int, CachedDiagnosis> diagnoses_;
    mutable DocumentSettings diagnosedSettings_;
    mutable VariableList diagnosedVariables_;
    mutable PictureLibrary diagnosedPictures_;
    const FileStore* files_ = nullptr;
};

// The text of the delete question: a text longer than 53 bytes in the files' code page is cut
// to its first 50 bytes, never inside a character, and "..." follows.
std::string ShortenForQuestion(const std::string& utf8, const TextCodec& codec);

} // namespace mivaro
