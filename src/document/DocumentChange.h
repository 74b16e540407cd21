#pragma once

#include "document/Document.h"
#include "document/UiText.h"

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace mivaro {

// The operations an undoable step is made of. Each holds only what it changed, so a step costs
// what it touched, never a copy of the document. Numbers and positions count from 1.
struct EntryReplaced {
    std::size_t number;
    DrawEntry before;
    DrawEntry after;
};
struct EntryInserted {
    std::size_t number;
    DrawEntry entry;
};
struct EntryRemoved {
    std::size_t number;
    DrawEntry entry;
};
struct TavelColumnReplaced {
    std::size_t position;
    TavelColumn before;
    TavelColumn after;
};
struct TavelColumnInserted {
    std::size_t position;
    TavelColumn column;
};
struct TavelColumnRemoved {
    std::size_t position;
    TavelColumn column;
};
// Entry `deletedNumber` left the record and the columns of later entries moved up by one.
// `keptAt` lists the columns that already named the deleted entry and so stayed as they were
// (only files hold such duplicates); the columns an undo moves back are told apart by it.
struct TavelColumnsRenumbered {
    int deletedNumber;
    std::vector<std::size_t> keptAt;
};
struct VariableReplaced {
    std::size_t position;
    Variable before;
    Variable after;
};
struct VariableInserted {
    std::size_t position;
    Variable variable;
};
struct VariableRemoved {
    std::size_t position;
    Variable variable;
};
struct SettingsReplaced {
    DocumentSettings before;
    DocumentSettings after;
};

using ChangeOperation =
    std::variant<EntryReplaced, EntryInserted, EntryRemoved, TavelColumnReplaced,
                 TavelColumnInserted, TavelColumnRemoved, TavelColumnsRenumbered, VariableReplaced,
                 VariableInserted, VariableRemoved, SettingsReplaced>;

// One undoable step: the operations of one user action, in the order they were made. The
// caption names the action for the menu ("添加", "铅笔"): a source text of the context
// "UndoCaption", marked QT_TRANSLATE_NOOP("UndoCaption", "…") where it is written and translated
// where it is shown. `redrawNeeded`: taking the step back or doing it again changes what a Draw
// shows, so the canvas is drawn again.
class DocumentChange {
public:
    DocumentChange() = default;
    DocumentChange(std::string caption, bool redrawNeeded, std::string mergeKey = {})
        : caption_(std::move(caption)), mergeKey_(std::move(mergeKey)),
          redrawNeeded_(redrawNeeded) {}

    const std::string& caption() const { return caption_; }
    bool redrawNeeded() const { return redrawNeeded_; }
    // Steps with the same non-empty key that follow each other are one step: the ticks of a
    // slider drag or a run of spinner steps.
    const std::string& mergeKey() const { return mergeKey_; }
    const std::vector<ChangeOperation>& operations() const { return operations_; }
    bool empty() const { return operations_.empty(); }
    // Roughly the bytes the step holds, for the history's memory bound.
    std::size_t cost() const;

    void add(ChangeOperation operation) { operations_.push_back(std::move(operation)); }

    // Both expect the document as the step left it (undo) or found it (redo).
    void undo(Document& document) const;
    void redo(Document& document) const;

    // Takes `later` (same merge key) into this step; settings replaced twice keep the first
    // before and the last after. False when the keys differ.
    bool merge(const DocumentChange& later);
    // The step changes nothing at all (a slider dragged back to where it started).
    bool changesNothing() const;

private:
    std::string caption_;
    std::string mergeKey_;
    bool redrawNeeded_ = true;
    std::vector<ChangeOperation> operations_;
};

// Where finished steps go: the shell keeps them on its undo stack. A step arrives after the
// document was changed; the sink must not apply it again.
class ChangeSink {
public:
    virtual ~ChangeSink() = default;
    virtual void changeDone(DocumentChange change) = 0;
};

// Gathers the operations of one user action into one step for a ChangeSink. Steps nest: an
// action that calls another (an edit that gives its entry a Tavel column, a page's "加入" that
// appends through the record grid) makes one step, named by the outermost. An operation
// recorded with no step open becomes a step of its own.
class ChangeLog {
public:
    explicit ChangeLog(ChangeSink& sink) : sink_(sink) {}
    ChangeLog(const ChangeLog&) = delete;
    ChangeLog& operator=(const ChangeLog&) = delete;

    void begin(std::string caption, bool redrawNeeded = true, std::string mergeKey = {});
    // Closes the step begun last; closing the outermost hands it to the sink unless empty.
    void end();
    void record(ChangeOperation operation);

    // One call for any change of the document settings made without a step: a step named
    // `caption` from `before` to `after`, or nothing when they are equal.
    void settingsChanged(std::string caption, const DocumentSettings& before,
                         const DocumentSettings& after, bool redrawNeeded = true,
                         std::string mergeKey = {});

private:
    ChangeSink& sink_;
    int depth_ = 0;
    DocumentChange open_;
};

// A step for the lifetime of the scope; does nothing without a log.
class ChangeStep {
public:
    ChangeStep(ChangeLog* log, std::string caption, bool redrawNeeded = true,
               std::string mergeKey = {});
    ~ChangeStep();
    ChangeStep(const ChangeStep&) = delete;
    ChangeStep& operator=(const ChangeStep&) = delete;

private:
    ChangeLog* log_;
};

// For code that changes the document settings in place: notes them when constructed and, when
// the scope ends, records a settings step if they differ. Does nothing without a log.
class SettingsStep {
public:
    SettingsStep(ChangeLog* log, const Document& document, std::string caption,
                 bool redrawNeeded = true, std::string mergeKey = {});
    ~SettingsStep();
    SettingsStep(const SettingsStep&) = delete;
    SettingsStep& operator=(const SettingsStep&) = delete;

private:
    ChangeLog* log_;
    const Document& document_;
    DocumentSettings before_;
    std::string caption_;
    std::string mergeKey_;
    bool redrawNeeded_;
};

// The document's changes of entries, Tavel columns and variables, made and told to `log`
// (null: no history). Rule classes change the record, the Tavel data and the variables only
// through these, so that every such change can be taken back.
void ReplaceEntry(Document& document, ChangeLog* log, std::size_t number, DrawEntry entry);
// Number 1 to size() + 1; size() + 1 appends.
void InsertEntry(Document& document, ChangeLog* log, std::size_t number, DrawEntry entry);
void RemoveEntry(Document& document, ChangeLog* log, std::size_t number);
void ReplaceTavelColumn(Document& document, ChangeLog* log, std::size_t position,
                        TavelColumn column);
void InsertTavelColumn(Document& document, ChangeLog* log, std::size_t position,
                       TavelColumn column);
void RemoveTavelColumn(Document& document, ChangeLog* log, std::size_t position);
void RenumberTavelAfterDelete(Document& document, ChangeLog* log, int deletedNumber);
void ReplaceVariable(Document& document, ChangeLog* log, std::size_t position, Variable variable);
void InsertVariable(Document& document, ChangeLog* log, std::size_t position, Variable variable);
void RemoveVariable(Document& document, ChangeLog* log, std::size_t position);

} // namespace mivaro
