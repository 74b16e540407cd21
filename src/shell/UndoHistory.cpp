#include "shell/UndoHistory.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "platform/UiTextTranslation.h"
#include "render/CurvePlotter.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <limits>
#include <utility>
#include <vector>

namespace mivaro {
namespace {

// One step on the undo stack. It is pushed after its change was made, so its first redo (the
// one QUndoStack::push runs) does nothing.
class DocumentCommand final : public QUndoCommand {
public:
    enum class Merging { On, Off };

    DocumentCommand(Document& document, std::shared_ptr<DocumentChange> change,
                    Merging merging = Merging::On)
        : QUndoCommand(LocalizedCaption(change->caption())), document_(document),
          change_(std::move(change)), merging_(merging) {}

    void undo() override { change_->undo(document_); }
    void redo() override {
        if (std::exchange(pushing_, false))
            return;
        change_->redo(document_);
    }
    int id() const override {
        if (change_->mergeKey().empty() || merging_ == Merging::Off)
            return -1;
        return static_cast<int>(qHash(QString::fromStdString(change_->mergeKey())) &
                                std::numeric_limits<int>::max());
    }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* later = static_cast<const DocumentCommand*>(other);
        if (!change_->merge(*later->change_))
            return false;
        // A drag that ends where it started leaves no step.
        setObsolete(change_->changesNothing());
        return true;
    }

    const std::shared_ptr<DocumentChange>& change() const { return change_; }

private:
    Document& document_;
    std::shared_ptr<DocumentChange> change_;
    Merging merging_;
    bool pushing_ = true;
};

const DocumentCommand& CommandAt(const QUndoStack& stack, int index) {
    return *static_cast<const DocumentCommand*>(stack.command(index));
}

} // namespace

UndoHistory::UndoHistory(Document& document, ApplicationState& state, int stepLimit,
                         std::size_t memoryLimit)
    : document_(document), state_(state), memoryLimit_(memoryLimit) {
    stack_.setUndoLimit(stepLimit);
}

UndoHistory::~UndoHistory() = default;

bool UndoHistory::undo() {
    if (!stack_.canUndo())
        return false;
    const bool redraw = CommandAt(stack_, stack_.index() - 1).change()->redrawNeeded();
    stack_.undo();
    state_.documentModified = !stack_.isClean();
    return redraw;
}

bool UndoHistory::redo() {
    if (!stack_.canRedo())
        return false;
    const bool redraw = CommandAt(stack_, stack_.index()).change()->redrawNeeded();
    stack_.redo();
    state_.documentModified = !stack_.isClean();
    return redraw;
}

void UndoHistory::clear() {
    stack_.clear();
}

void UndoHistory::documentSaved() {
    stack_.setClean();
}

std::size_t UndoHistory::memoryUsed() const {
    std::size_t used = 0;
    for (int index = 0; index < stack_.count(); ++index)
        used += CommandAt(stack_, index).change()->cost();
    return used;
}

void UndoHistory::changeDone(DocumentChange change) {
    stack_.push(
        new DocumentCommand(document_, std::make_shared<DocumentChange>(std::move(change))));
    state_.documentModified = true;
    keepWithinMemory();
}

void UndoHistory::beforeDraw() {
    beforeDraw_.clear();
    if (!recordDraws_)
        return;
    const DrawingRecord& record = document_.record;
    for (std::size_t number = 1; number <= record.size(); ++number)
        if (TakesParametricDefaults(record.entry(number)))
            beforeDraw_.emplace_back(number, record.entry(number));
}

void UndoHistory::afterDraw() {
    if (beforeDraw_.empty())
        return;
    const bool wasModified = state_.documentModified;
    {
        // Drawn again, the entries look the same with or without their defaults.
        const ChangeStep step(&log_, QT_TRANSLATE_NOOP("UndoCaption", "绘图"), false);
        for (auto& [number, before] : beforeDraw_)
            if (number <= document_.record.size() && document_.record.entry(number) != before)
                log_.record(
                    EntryReplaced{number, std::move(before), document_.record.entry(number)});
    }
    beforeDraw_.clear();
    state_.documentModified = wasModified;
}

// QUndoStack drops its oldest steps only by count, so for the memory bound the stack is built
// again from the steps that are kept. This runs only when a push takes the history over the
// bound; the newest step always stays.
void UndoHistory::keepWithinMemory() {
    std::size_t used = memoryUsed();
    if (used <= memoryLimit_)
        return;
    const int count = stack_.count();
    int dropped = 0;
    while (dropped < count - 1 && used > memoryLimit_)
        used -= CommandAt(stack_, dropped++).change()->cost();

    // A push leaves nothing to redo, so every kept step stays done.
    std::vector<std::shared_ptr<DocumentChange>> kept;
    for (int index = dropped; index < count; ++index)
        kept.push_back(CommandAt(stack_, index).change());
    const int cleanIndex = stack_.cleanIndex() < 0 ? -1 : stack_.cleanIndex() - dropped;
    stack_.clear();
    if (cleanIndex == 0)
        stack_.setClean();
    for (std::shared_ptr<DocumentChange>& change : kept) {
        stack_.push(
            new DocumentCommand(document_, std::move(change), DocumentCommand::Merging::Off));
        if (stack_.index() == cleanIndex)
            stack_.setClean();
    }
    if (cleanIndex < 0)
        stack_.resetClean();
}

} // namespace mivaro
