#pragma once

#include "document/DocumentChange.h"

#include <QUndoStack>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace mivaro {

struct ApplicationState;
struct Document;

// The undo history of the one document: Qt's undo stack over the steps the rule classes record
// through log(). A step arrives already applied; undo and redo apply it to the document.
//
// The history keeps at most `stepLimit` steps and about `memoryLimit` bytes, dropping the
// oldest first. Its clean state is the document as last saved or read: after an undo or a redo
// the document counts as modified exactly when it is elsewhere.
class UndoHistory final : public ChangeSink {
public:
    static constexpr int DefaultStepLimit = 200;
    static constexpr std::size_t DefaultMemoryLimit = std::size_t{64} << 20;

    UndoHistory(Document& document, ApplicationState& state, int stepLimit = DefaultStepLimit,
                std::size_t memoryLimit = DefaultMemoryLimit);
    ~UndoHistory() override;
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // What the rule classes record into.
    ChangeLog& log() { return log_; }
    QUndoStack& stack() { return stack_; }

    // Both do nothing when there is no step to take; otherwise they return whether the step
    // changed what a Draw shows.
    bool undo();
    bool redo();

    // New, Open, reading a template: the old steps no longer apply to the document.
    void clear();
    // Save: this is the state the file now holds.
    void documentSaved();

    // The bytes the steps hold, roughly.
    std::size_t memoryUsed() const;

    // Around every Draw: the default range and step a Draw gives parametric entries become a
    // step of their own ("绘图"), which leaves the modified flag as the Draw always has. Not
    // while `recordDraws` is off (the Redraw after an undo must not cut off the redo steps).
    void beforeDraw();
    void afterDraw();
    void setRecordDraws(bool record) { recordDraws_ = record; }

    void changeDone(DocumentChange change) override;

private:
    void keepWithinMemory();

    Document& document_;
    ApplicationState& state_;
    const std::size_t memoryLimit_;
    QUndoStack stack_;
    ChangeLog log_{*this};
    bool recordDraws_ = true;
    // Before a Draw: the entries it may give defaults, as they were.
    std::vector<std::pair<std::size_t, DrawEntry>> beforeDraw_;
};

} // namespace mivaro
