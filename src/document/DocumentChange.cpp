/*
 * Makes document edits undoable. The free Replace, Insert, Remove and Renumber functions change
 * the Document first and then give the matching operation to a ChangeLog. The log collects the
 * operations made between the outermost begin and end into one DocumentChange and passes it to the
 * ChangeSink. ChangeStep and SettingsStep tie that begin and end, or a comparison of settings, to
 * a scope. DocumentChange::undo and redo replay the operations through Apply, merge folds
 * consecutive steps that share a key, and cost estimates the memory a step holds.
 */
#include "document/DocumentChange.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace mivaro {
namespace {

// Combines the lambdas below into one visitor, so std::visit calls the lambda whose parameter
// matches the operation the variant holds.
template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// Spelled out for compilers that do not deduce an aggregate's arguments (clang before 17).
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

// These estimates add capacity rather than length, so the room a string has reserved but not
// filled is counted too.
std::size_t Cost(const std::string& text) {
    return sizeof(std::string) + text.capacity();
}

std::size_t Cost(const DrawEntry& entry) {
    return sizeof(DrawEntry) + entry.expression.capacity() + entry.domain.capacity();
}

std::size_t Cost(const Variable& variable) {
    return sizeof(Variable) + variable.name.capacity();
}

// The FontSpec objects already sit inside sizeof(DocumentSettings); only the text each string
// holds outside it is added.
std::size_t Cost(const DocumentSettings& settings) {
    std::size_t cost = sizeof(DocumentSettings) + settings.parameterName.capacity();
    for (const std::string& label : settings.axisLabel)
        cost += label.capacity();
    for (const FontSpec& font : settings.labelFont)
        cost += font.faceName.capacity();
    return cost;
}

// The containers only append and remove by number; the positions an undo needs are reached
// by moving the neighbours one place, which costs what a vector insert or erase costs.
void InsertAt(DrawingRecord& record, std::size_t number, DrawEntry entry) {
    // Number size()+1 appends. The check runs before append, so a refused number leaves the record
    // unchanged. Example with 3 entries and number 2: append makes entry 4, then swaps 4↔3 and
    // 3↔2, so the new entry is 2 and the old entries 2 and 3 become 3 and 4.
    if (number < 1 || number > record.size() + 1)
        throw std::out_of_range("InsertEntry");
    record.append(std::move(entry));
    for (std::size_t later = record.size(); later > number; --later)
        std::swap(record.entry(later), record.entry(later - 1));
}

void InsertAt(VariableList& variables, std::size_t position, Variable variable) {
    if (position < 1 || position > variables.size() + 1)
        throw std::out_of_range("InsertVariable");
    // VariableList is reached only through at and replace here, so each step copies the earlier
    // variable aside and writes the two back in swapped places.
    variables.append(std::move(variable));
    for (std::size_t later = variables.size(); later > position; --later) {
        Variable moved = variables.at(later - 1);
        variables.replace(later - 1, variables.at(later));
        variables.replace(later, std::move(moved));
    }
}

// Moves the column to the front, where removing the first column of its entry takes exactly it.
void RemoveAt(TavelData& tavel, std::size_t position) {
    if (position < 1 || position > tavel.size())
        throw std::out_of_range("RemoveTavelColumn");
    // Each swap moves one earlier column back by one place, so the other columns keep their order.
    // Example: position 3 swaps 3↔2 and then 2↔1.
    for (std::size_t earlier = position; earlier > 1; --earlier)
        std::swap(tavel.at(earlier), tavel.at(earlier - 1));
    tavel.removeEntry(tavel.at(1).entryNumber);
}

// Undoes renumberAfterDelete. Every column naming the deleted number or a later one goes up by
// one, except the positions in keptAt. Example: deleted 2, columns for entries 2, 3 and 4 with
// position 1 kept. Forward they read 2, 2, 3; back, position 1 stays 2 and the others become 3 and
// 4. binary_search needs keptAt in ascending order, and the positions must be the same as when it
// was gathered.
void RenumberBack(TavelData& tavel, const TavelColumnsRenumbered& renumbered) {
    for (std::size_t position = 1; position <= tavel.size(); ++position) {
        TavelColumn& column = tavel.at(position);
        if (column.entryNumber >= renumbered.deletedNumber &&
            !std::binary_search(renumbered.keptAt.begin(), renumbered.keptAt.end(), position))
            ++column.entryNumber;
    }
}

// forward redoes an operation and backward undoes it. Inserts and removes trade roles, and
// replacements pick after or before.
void Apply(Document& document, const ChangeOperation& operation, bool forward) {
    std::visit(
        Overloaded{
            [&](const EntryReplaced& op) {
                document.record.replace(op.number, forward ? op.after : op.before);
            },
            [&](const EntryInserted& op) {
                if (forward)
                    InsertAt(document.record, op.number, op.entry);
                else
                    document.record.remove(op.number);
            },
            [&](const EntryRemoved& op) {
                if (forward)
                    document.record.remove(op.number);
                else
                    InsertAt(document.record, op.number, op.entry);
            },
            [&](const TavelColumnReplaced& op) {
                document.tavel.at(op.position) = forward ? op.after : op.before;
            },
            [&](const TavelColumnInserted& op) {
                if (forward)
                    document.tavel.insert(op.position, op.column);
                else
                    RemoveAt(document.tavel, op.position);
            },
            [&](const TavelColumnRemoved& op) {
                if (forward)
                    RemoveAt(document.tavel, op.position);
                else
                    document.tavel.insert(op.position, op.column);
            },
            [&](const TavelColumnsRenumbered& op) {
                if (forward)
                    document.tavel.renumberAfterDelete(op.deletedNumber);
                else
                    RenumberBack(document.tavel, op);
            },
            [&](const VariableReplaced& op) {
                document.variables.replace(op.position, forward ? op.after : op.before);
            },
            [&](const VariableInserted& op) {
                if (forward)
                    InsertAt(document.variables, op.position, op.variable);
                else
                    document.variables.remove(op.position);
            },
            [&](const VariableRemoved& op) {
                if (forward)
                    document.variables.remove(op.position);
                else
                    InsertAt(document.variables, op.position, op.variable);
            },
            [&](const SettingsReplaced& op) { document.settings = forward ? op.after : op.before; },
        },
        operation);
}

} // namespace

// Tavel columns are counted by sizeof alone. For a renumbering, only the heap room of keptAt is
// added, because the struct itself is already inside sizeof(ChangeOperation).
std::size_t DocumentChange::cost() const {
    std::size_t cost = sizeof(DocumentChange) + Cost(caption_) + Cost(mergeKey_);
    for (const ChangeOperation& operation : operations_)
        cost += sizeof(ChangeOperation) +
                std::visit(
                    Overloaded{
                        [](const EntryReplaced& op) { return Cost(op.before) + Cost(op.after); },
                        [](const EntryInserted& op) { return Cost(op.entry); },
                        [](const EntryRemoved& op) { return Cost(op.entry); },
                        [](const TavelColumnReplaced&) { return 2 * sizeof(TavelColumn); },
                        [](const TavelColumnInserted&) { return sizeof(TavelColumn); },
                        [](const TavelColumnRemoved&) { return sizeof(TavelColumn); },
                        [](const TavelColumnsRenumbered& op) {
                            return op.keptAt.capacity() * sizeof(std::size_t);
                        },
                        [](const VariableReplaced& op) { return Cost(op.before) + Cost(op.after); },
                        [](const VariableInserted& op) { return Cost(op.variable); },
                        [](const VariableRemoved& op) { return Cost(op.variable); },
                        [](const SettingsReplaced& op) { return Cost(op.before) + Cost(op.after); },
                    },
                    operation);
    return cost;
}

void DocumentChange::undo(Document& document) const {
    // Runs in reverse because later operations can rely on positions that earlier ones made.
    // Example: an insert at 2 followed by a replace of 2 must have the replace taken back before
    // the entry is removed.
    for (auto operation = operations_.rbegin(); operation != operations_.rend(); ++operation)
        Apply(document, *operation, false);
}

void DocumentChange::redo(Document& document) const {
    for (const ChangeOperation& operation : operations_)
        Apply(document, operation, true);
}

bool DocumentChange::merge(const DocumentChange& later) {
    // An empty key never merges, so steps without a key always stay separate.
    if (mergeKey_.empty() || later.mergeKey_ != mergeKey_)
        return false;
    // The merged step redraws if either part needed a redraw.
    redrawNeeded_ = redrawNeeded_ || later.redrawNeeded_;
    // A drag replaces the settings once per tick: only its start and its end matter.
    if (operations_.size() == 1 && later.operations_.size() == 1) {
        auto* first = std::get_if<SettingsReplaced>(&operations_.front());
        const auto* last = std::get_if<SettingsReplaced>(&later.operations_.front());
        if (first && last) {
            first->after = last->after;
            return true;
        }
    }
    // In every other case the operations are joined in order, and undo then reverses the whole
    // run.
    operations_.insert(operations_.end(), later.operations_.begin(), later.operations_.end());
    return true;
}

bool DocumentChange::changesNothing() const {
    // An entry, column or variable operation makes this false. A step with no operations gives
    // true.
    return std::all_of(operations_.begin(), operations_.end(), [](const ChangeOperation& op) {
        const auto* settings = std::get_if<SettingsReplaced>(&op);
        return settings && settings->before == settings->after;
    });
}

void ChangeLog::begin(std::string caption, bool redrawNeeded, std::string mergeKey) {
    // Only the outermost begin opens a step, so the caption, redraw flag and merge key of inner
    // begins are dropped.
    if (depth_++ == 0)
        open_ = DocumentChange(std::move(caption), redrawNeeded, std::move(mergeKey));
}

void ChangeLog::end() {
    // An end with no open step is ignored; an inner end only lowers the depth.
    if (depth_ == 0 || --depth_ > 0)
        return;
    // exchange leaves open_ empty, so the next outermost begin starts with no leftover operations.
    DocumentChange finished = std::exchange(open_, DocumentChange());
    if (!finished.empty())
        sink_.changeDone(std::move(finished));
}

void ChangeLog::record(ChangeOperation operation) {
    if (depth_ > 0) {
        open_.add(std::move(operation));
        return;
    }
    // An operation recorded outside any step goes to the sink at once as a step of its own, with
    // this caption and redraw set.
    DocumentChange single(QT_TRANSLATE_NOOP("UndoCaption", "修改"), true);
    single.add(std::move(operation));
    sink_.changeDone(std::move(single));
}

void ChangeLog::settingsChanged(std::string caption, const DocumentSettings& before,
                                const DocumentSettings& after, bool redrawNeeded,
                                std::string mergeKey) {
    if (before == after)
        return;
    // Goes through begin and end, so inside an already open step the operation simply joins that
    // step.
    begin(std::move(caption), redrawNeeded, std::move(mergeKey));
    record(SettingsReplaced{before, after});
    end();
}

ChangeStep::ChangeStep(ChangeLog* log, std::string caption, bool redrawNeeded, std::string mergeKey)
    : log_(log) {
    // Because the step ends in the destructor, it also closes during exception unwinding, and the
    // operations recorded up to that point still reach the sink.
    if (log_)
        log_->begin(std::move(caption), redrawNeeded, std::move(mergeKey));
}

ChangeStep::~ChangeStep() {
    if (log_)
        log_->end();
}

// Settings are copied only when there is a log. document_ is held by reference, so the document
// must outlive this object.
SettingsStep::SettingsStep(ChangeLog* log, const Document& document, std::string caption,
                           bool redrawNeeded, std::string mergeKey)
    : log_(log), document_(document), before_(log ? document.settings : DocumentSettings{}),
      caption_(std::move(caption)), mergeKey_(std::move(mergeKey)), redrawNeeded_(redrawNeeded) {}

// The caption and key are moved out because the destructor runs only once.
SettingsStep::~SettingsStep() {
    if (log_)
        log_->settingsChanged(std::move(caption_), before_, document_.settings, redrawNeeded_,
                              std::move(mergeKey_));
}

// Each makes its change first and records it after, so that a change refused (a number out of
// range) leaves no operation behind. Replacing a thing by its equal records nothing.
void ReplaceEntry(Document& document, ChangeLog* log, std::size_t number, DrawEntry entry) {
    // entry(number) reads through at, so a number out of range throws here before anything
    // changes. The copy of the new entry is kept only when there is a log.
    DrawEntry before = document.record.entry(number);
    DrawEntry after = log ? entry : DrawEntry{};
    document.record.replace(number, std::move(entry));
    if (log && before != after)
        log->record(EntryReplaced{number, std::move(before), std::move(after)});
}

void InsertEntry(Document& document, ChangeLog* log, std::size_t number, DrawEntry entry) {
    // The copy is taken before InsertAt moves the entry away. If InsertAt throws, nothing is
    // recorded.
    DrawEntry inserted = log ? entry : DrawEntry{};
    InsertAt(document.record, number, std::move(entry));
    if (log)
        log->record(EntryInserted{number, std::move(inserted)});
}

void RemoveEntry(Document& document, ChangeLog* log, std::size_t number) {
    DrawEntry removed = document.record.entry(number);
    document.record.remove(number);
    if (log)
        log->record(EntryRemoved{number, std::move(removed)});
}

void ReplaceTavelColumn(Document& document, ChangeLog* log, std::size_t position,
                        TavelColumn column) {
    // exchange writes the new column and returns the old one in one step.
    const TavelColumn before = std::exchange(document.tavel.at(position), column);
    if (log && before != column)
        log->record(TavelColumnReplaced{position, before, column});
}

void InsertTavelColumn(Document& document, ChangeLog* log, std::size_t position,
                       TavelColumn column) {
    document.tavel.insert(position, column);
    if (log)
        log->record(TavelColumnInserted{position, column});
}

void RemoveTavelColumn(Document& document, ChangeLog* log, std::size_t position) {
    // The removed column is copied first, so undo can insert it again at the same position.
    const TavelColumn removed = document.tavel.at(position);
    RemoveAt(document.tavel, position);
    if (log)
        log->record(TavelColumnRemoved{position, removed});
}

void RenumberTavelAfterDelete(Document& document, ChangeLog* log, int deletedNumber) {
    TavelColumnsRenumbered renumbered{deletedNumber, {}};
    // keptAt must be gathered before renumbering. Afterwards, columns lowered to deletedNumber
    // look the same as those that already held it. Positions are pushed in ascending order, as
    // RenumberBack's binary_search requires.
    if (log)
        for (std::size_t position = 1; position <= document.tavel.size(); ++position)
            if (document.tavel.at(position).entryNumber == deletedNumber)
                renumbered.keptAt.push_back(position);
    document.tavel.renumberAfterDelete(deletedNumber);
    if (log)
        log->record(std::move(renumbered));
}

void ReplaceVariable(Document& document, ChangeLog* log, std::size_t position, Variable variable) {
    // at(position) reads the old variable before the change, and equal variables record nothing.
    Variable before = document.variables.at(position);
    Variable after = log ? variable : Variable{};
    document.variables.replace(position, std::move(variable));
    if (log && before != after)
        log->record(VariableReplaced{position, std::move(before), std::move(after)});
}

void InsertVariable(Document& document, ChangeLog* log, std::size_t position, Variable variable) {
    Variable inserted = log ? variable : Variable{};
    InsertAt(document.variables, position, std::move(variable));
    if (log)
        log->record(VariableInserted{position, std::move(inserted)});
}

void RemoveVariable(Document& document, ChangeLog* log, std::size_t position) {
    // Copied before removal, so undo can put the same variable back at the same position.
    Variable removed = document.variables.at(position);
    document.variables.remove(position);
    if (log)
        log->record(VariableRemoved{position, std::move(removed)});
}

} // namespace mivaro
