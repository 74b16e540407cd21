/*
 * Runs the base grid's edit cycle and listener forwarding: beginEdit moves the cursor and takes
 * the cell's text, setEditText replaces it only while editing, and endEdit hands it to the
 * subclass's finishEdit. Each notification helper does nothing without a listener.
 */
#include "record/GridRules.h"

namespace mivaro {

bool GridRules::isDataCell(GridCell cell) const {
    return cell.line >= 1 && cell.line <= lineCount() && cell.field >= 0 &&
           cell.field < fieldCount();
}

void GridRules::beginEdit(int line, int field) {
    moveCursor(line, field);
    // Editing starts only on an existing, editable cell; otherwise setEditText and endEdit do
    // nothing.
    editing_ = isDataCell(cursor_) && isEditable(field);
    editText_ = editing_ ? text(line, field) : std::string();
}

void GridRules::setEditText(std::string text) {
    if (editing_)
        editText_ = std::move(text);
}

void GridRules::endEdit() {
    if (!editing_)
        return;
    // Cleared before finishEdit, so an endEdit reached again from inside finishEdit does nothing.
    editing_ = false;
    // The cell may have gone while the editor was open (a refresh after Open).
    if (isDataCell(cursor_))
        finishEdit(cursor_, editText_);
}

void GridRules::deleteAtCursor() {
    if (isDataCell(cursor_))
        deleteAt(cursor_);
}

void GridRules::aboutToInsert(int first, int last) {
    if (listener_)
        listener_->linesAboutToBeInserted(first, last);
}

void GridRules::inserted() {
    if (listener_)
        listener_->linesInserted();
}

void GridRules::aboutToRemove(int first, int last) {
    if (listener_)
        listener_->linesAboutToBeRemoved(first, last);
}

void GridRules::removed() {
    if (listener_)
        listener_->linesRemoved();
}

void GridRules::changed(int first, int last) {
    if (listener_)
        listener_->linesChanged(first, last);
}

void GridRules::aboutToReset() {
    if (listener_)
        listener_->aboutToReset();
}

void GridRules::resetDone() {
    if (listener_)
        listener_->reset();
}

} // namespace mivaro
