/*
 * Keeps the window's view in step with the library. `refillList` reads ids and names together, so
 * `ids_[i]` addresses list item `i`. `show` loads a record by its id into the boxes, and
 * `showNothing` blanks them. Every action that leaves the shown record first passes through
 * `askToStore`, which may call `modify`. When a change or read finds the record gone,
 * `reportGoneAndReload` reads the list again and shows whatever now sits at the same place.
 */
#include "library/FunctionLibraryEditor.h"

#include "platform/Dialogs.h"
#include "platform/TranslatableText.h"

#include <algorithm>

namespace mivaro {
namespace {

// The "格式：" item of a stored form; a form outside 1 and 2 shows as the nearer one.
int FormIndex(int form) {
    // Example: form 0 gives clamp(-1, 0, 1) = 0, item "1-普通式"; form 7 gives 1, item "2-Tavel式".
    return std::clamp(form - 1, 0, 1);
}

} // namespace

FunctionLibraryEditor::FunctionLibraryEditor(FunctionLibrary& library, Dialogs& dialogs)
    : library_(library), dialogs_(dialogs) {}

void FunctionLibraryEditor::open() {
    // Leaves currentItem at 0, or at -1 for an empty list, which the check below turns into blank
    // boxes.
    refillList(0);
    if (view_.names.empty() || !show(0))
        showNothing();
}

void FunctionLibraryEditor::chooseItem(int item) {
    // Reselecting the shown item, or a row outside the list such as -1, asks nothing and changes
    // nothing.
    if (item == view_.currentItem || item < 0 || item >= static_cast<int>(view_.names.size()))
        return;
    switch (askToStore()) {
    case StoreAnswer::Failed:
        return; // the changes stay in the boxes, the list goes back to the shown record
    case StoreAnswer::Stored:
        // The stored record stays shown, as "修改" selects it again.
        if (!show(view_.currentItem))
            showNothing();
        return;
    case StoreAnswer::NotAsked:
    case StoreAnswer::Discarded:
        // currentItem moves only after the new record was read, so a failed read leaves the old
        // place for the reload.
        if (show(item))
            view_.currentItem = item;
        else
            reportGoneAndReload();
        return;
    }
}

void FunctionLibraryEditor::editName(const std::string& text) {
    view_.fields.name = text;
    // An edit while no record is shown never marks the view modified, so no question is asked
    // later.
    modified_ = view_.hasRecord;
}

void FunctionLibraryEditor::editFormIndex(int index) {
    // The combo index also goes through FormIndex: index 0 gives form 1, index 1 gives form 2, and
    // any other index gives the nearer of the two.
    view_.fields.form = FormIndex(index + 1) + 1;
    view_.constantsEnabled = view_.fields.form == 2;
    modified_ = view_.hasRecord;
}

void FunctionLibraryEditor::editExpression(const std::string& text) {
    view_.fields.expression = text;
    modified_ = view_.hasRecord;
}

void FunctionLibraryEditor::editDomain(const std::string& text) {
    view_.fields.domain = text;
    modified_ = view_.hasRecord;
}

void FunctionLibraryEditor::editConstants(const std::string& text) {
    view_.fields.constants = text;
    modified_ = view_.hasRecord;
}

bool FunctionLibraryEditor::modify() {
    if (!view_.hasRecord || !currentId_)
        return false;
    // Stores by id, not by list place, so the record written is the shown one even when other
    // records moved meanwhile.
    switch (library_.update(*currentId_, view_.fields)) {
    case LibraryChange::Done:
        break;
    case LibraryChange::Gone:
        reportGoneAndReload();
        return false;
    case LibraryChange::Failed:
        reportWriteFailure();
        return false;
    }
    // The list is read again and the stored record selected by its id, as another program may have
    // changed the list.
    refillList(view_.currentItem, currentId_);
    // Cleared only on success: after Failed the edits stay marked, and after Gone the reload
    // replaces them.
    modified_ = false;
    return true;
}

void FunctionLibraryEditor::newFunction() {
    // After Discarded, the unsaved boxes are overwritten by the new record's show below.
    if (askToStore() == StoreAnswer::Failed)
        return;
    const std::optional<FunctionId> added =
        library_.add({dialogs_.translate("FunctionLibraryEditor", "新函数"), 1, "", "", ""});
    if (!added) {
        reportWriteFailure();
        return;
    }
    // The item past the old end is only a fallback: the id lookup selects the new record wherever
    // the library lists it.
    refillList(static_cast<int>(view_.names.size()), added);
    if (view_.currentItem < 0 || !show(view_.currentItem))
        showNothing();
}

void FunctionLibraryEditor::remove() {
    if (!view_.hasRecord || !currentId_)
        return;
    // The confirmation names the text in the box, which may be an unstored edit.
    if (dialogs_.showMessage(FillText(dialogs_.translate("FunctionLibraryEditor", "确认删除：%1"),
                                      {view_.fields.name}),
                             dialogs_.translate("FunctionLibraryEditor", "确认删除"),
                             MessageButtons::OkCancel, MessageIcon::Warning) != MessageResult::Ok)
        return;
    switch (library_.remove(*currentId_)) {
    case LibraryChange::Done:
        break;
    case LibraryChange::Gone:
        reportGoneAndReload();
        return;
    case LibraryChange::Failed:
        reportWriteFailure();
        return;
    }
    // No id: the item at the deleted record's place is selected, or the new last one when it was
    // last, or -1 when the library is now empty.
    refillList(view_.currentItem);
    if (view_.currentItem < 0 || !show(view_.currentItem))
        showNothing();
}

bool FunctionLibraryEditor::closeBox() {
    return askToStore() != StoreAnswer::Failed;
}

bool FunctionLibraryEditor::show(int item) {
    if (item < 0 || item >= static_cast<int>(ids_.size()))
        return false;
    const std::optional<LibraryFunction> function = library_.read(ids_[item]);
    if (!function)
        return false;
    // currentId_ is set only after a successful read, so a failed show keeps the previous id.
    currentId_ = ids_[item];
    view_.fields = *function;
    // Normalized as the combo is: a stored form outside 1 and 2 shows as 1 or 2, and only storing
    // writes it back.
    view_.fields.form = FormIndex(function->form) + 1;
    view_.constantsEnabled = view_.fields.form == 2;
    view_.hasRecord = true;
    modified_ = false;
    return true;
}

void FunctionLibraryEditor::showNothing() {
    currentId_.reset();
    view_.fields = {"", 1, "", "", ""};
    view_.constantsEnabled = false;
    view_.hasRecord = false;
    modified_ = false;
}

void FunctionLibraryEditor::refillList(int item, std::optional<FunctionId> id) {
    view_.names.clear();
    ids_.clear();
    for (LibraryListing& listing : library_.list()) {
        view_.names.push_back(std::move(listing.name));
        ids_.push_back(listing.id);
    }
    // Without an id, or when the id is no longer listed, the given item is kept.
    const auto found = id ? std::find(ids_.begin(), ids_.end(), *id) : ids_.end();
    if (found != ids_.end())
        item = static_cast<int>(found - ids_.begin());
    // Clamped to the last item; an empty list gives -1, the view's value for no selection.
    // Example: item 5 in a three-line list gives 2.
    view_.currentItem = std::min(item, static_cast<int>(view_.names.size()) - 1);
}

void FunctionLibraryEditor::reportGoneAndReload() {
    dialogs_.showMessage(
        dialogs_.translate("FunctionLibraryEditor",
                           "这个函数已不在函数库中，可能已被另一个程序删除。函数列表已重新读取。"),
        dialogs_.translate("FunctionLibraryEditor", "函数处理"), MessageButtons::Ok,
        MessageIcon::Warning);
    // max keeps a -1 place from reaching refillList, so a library that gained records meanwhile
    // shows its first one.
    refillList(std::max(view_.currentItem, 0));
    if (view_.currentItem < 0 || !show(view_.currentItem))
        showNothing();
}

FunctionLibraryEditor::StoreAnswer FunctionLibraryEditor::askToStore() {
    if (!modified_)
        return StoreAnswer::NotAsked;
    // Any answer other than Yes discards the edits.
    if (dialogs_.showMessage(
            dialogs_.translate("FunctionLibraryEditor", "修改内容尚未保存，是否保存？"),
            dialogs_.translate("FunctionLibraryEditor", "提示"), MessageButtons::YesNo,
            MessageIcon::Information) != MessageResult::Yes)
        return StoreAnswer::Discarded;
    // Failed makes every caller stay on the shown record with its edits.
    return modify() ? StoreAnswer::Stored : StoreAnswer::Failed;
}

void FunctionLibraryEditor::reportWriteFailure() {
    dialogs_.showMessage(
        dialogs_.translate("FunctionLibraryEditor", "函数库无法写入，修改未能保存。"),
        dialogs_.translate("FunctionLibraryEditor", "函数处理"), MessageButtons::Ok,
        MessageIcon::Warning);
}

} // namespace mivaro
