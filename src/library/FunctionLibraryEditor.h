#pragma once

#include "library/FunctionLibrary.h"

#include <optional>
#include <string>
#include <vector>

namespace mivaro {

class Dialogs;

// What the window "函数处理" shows.
struct FunctionLibraryView {
    std::vector<std::string> names; // the list, one line per record
    int currentItem = -1;           // 0-based; -1 when the list is empty
    LibraryFunction fields;         // the boxes; fields.form follows the "格式：" choice
    bool hasRecord = false;         // false for an empty library: the boxes and buttons rest
    bool constantsEnabled = false;  // "常量：" is for the Tavel form only
};

// The rules of "函数处理": which record is shown, the unsaved question, and "修改", "新建函数"
// and "删除". The window shows `view()` after every call and forwards the user's edits. The
// shown record is addressed by its id: when another program removed it meanwhile, the user is
// told and the list is read again.
class FunctionLibraryEditor {
public:
    FunctionLibraryEditor(FunctionLibrary& library, Dialogs& dialogs);

    const FunctionLibraryView& view() const { return view_; }
    // The shown record's boxes were changed and not stored.
    bool modified() const { return modified_; }

    // Opening: all names, the first record shown and selected.
    void open();
    // The user chose list item `item`: the unsaved question, then that item's record. After a
    // Yes the stored record stays shown, as "修改" selects it again.
    void chooseItem(int item);

    void editName(const std::string& text);
    void editFormIndex(int index); // 0 "1-普通式", 1 "2-Tavel式"
    void editExpression(const std::string& text);
    void editDomain(const std::string& text);
    void editConstants(const std::string& text);

    // "修改": stores the boxes into the shown record; false (with a message) when that failed.
    bool modify();
    // "新建函数": the unsaved question, then a record "新函数" at the end, shown.
    void newFunction();
    // "删除": after the user confirms, deletes the shown record and shows the one now at its
    // place (or the new last one).
    void remove();
    // The close box and "关闭": the unsaved question. False when storing failed and the window
    // should stay.
    bool closeBox();

private:
    enum class StoreAnswer { NotAsked, Stored, Discarded, Failed };

    // Shows list item `item`; false when its record is gone.
    bool show(int item);
    void showNothing();
    // Reads the list again and selects the item of record `id` when it is listed, otherwise
    // item `item` (or the last one).
    void refillList(int item, std::optional<FunctionId> id = std::nullopt);
    // The shown record was removed by someone else: say so, read the list again and show the
    // record now at the shown place.
    void reportGoneAndReload();
    // The unsaved question, when the boxes were changed.
    StoreAnswer askToStore();
    void reportWriteFailure();

    FunctionLibrary& library_;
    Dialogs& dialogs_;
    FunctionLibraryView view_;
    std::vector<FunctionId> ids_; // of the list's items
    std::optional<FunctionId> currentId_;
    bool modified_ = false;
};

} // namespace mivaro
