#include "library/FunctionLibraryEditor.h"

#include "platform/Dialogs.h"

#include <algorithm>

namespace mivaro {
namespace {

// The "格式：" item of a stored form; a form outside 1 and 2 shows as the nearer one.
int FormIndex(int form) {
    return std::clamp(form - 1, 0, 1);
}

} // namespace

FunctionLibraryEditor::FunctionLibraryEditor(FunctionLibrary& library, Dialogs& dialogs)
    : library_(library), dialogs_(dialogs) {}

void FunctionLibraryEditor::open() {
    refillList(0);
    if (view_.names.empty())
        showNothing();
    else
        show(1);
}

void FunctionLibraryEditor::chooseItem(int item) {
    if (item == view_.currentItem || item < 0 || item >= static_cast<int>(view_.names.size()))
        return;
    switch (askToStore()) {
    case StoreAnswer::Failed:
        return; // the changes stay in the boxes, the list goes back to the shown record
    case StoreAnswer::Stored:
        show(currentRecord_);
        return;
    case StoreAnswer::NotAsked:
    case StoreAnswer::Discarded:
        view_.currentItem = item;
        show(item + 1);
        return;
    }
}

void FunctionLibraryEditor::editName(const std::string& text) {
    view_.fields.name = text;
    modified_ = view_.hasRecord;
}

void FunctionLibraryEditor::editFormIndex(int index) {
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
    if (!view_.hasRecord)
        return false;
    if (!library_.update(currentRecord_, view_.fields)) {
        reportWriteFailure();
        return false;
    }
    refillList(currentRecord_ - 1);
    modified_ = false;
    return true;
}

void FunctionLibraryEditor::newFunction() {
    if (askToStore() == StoreAnswer::Failed)
        return;
    if (!library_.add({"新函数", 1, "", "", ""})) {
        reportWriteFailure();
        return;
    }
    const int count = library_.count();
    refillList(count - 1);
    show(count);
}

void FunctionLibraryEditor::remove() {
    if (!view_.hasRecord)
        return;
    if (dialogs_.showMessage("确认删除：" + view_.fields.name, "确认删除", MessageButtons::OkCancel,
                             MessageIcon::Warning) != MessageResult::Ok)
        return;
    if (!library_.remove(currentRecord_)) {
        reportWriteFailure();
        return;
    }
    refillList(view_.currentItem);
    if (view_.currentItem < 0)
        showNothing();
    else
        show(view_.currentItem + 1);
}

bool FunctionLibraryEditor::closeBox() {
    return askToStore() != StoreAnswer::Failed;
}

void FunctionLibraryEditor::show(int number) {
    const std::optional<LibraryFunction> function = library_.read(number);
    if (!function) {
        showNothing();
        return;
    }
    currentRecord_ = number;
    view_.fields = *function;
    view_.fields.form = FormIndex(function->form) + 1;
    view_.constantsEnabled = view_.fields.form == 2;
    view_.hasRecord = true;
    modified_ = false;
}

void FunctionLibraryEditor::showNothing() {
    currentRecord_ = 0;
    view_.fields = {"", 1, "", "", ""};
    view_.constantsEnabled = false;
    view_.hasRecord = false;
    modified_ = false;
}

void FunctionLibraryEditor::refillList(int item) {
    view_.names = library_.names();
    view_.currentItem = std::min(item, static_cast<int>(view_.names.size()) - 1);
}

FunctionLibraryEditor::StoreAnswer FunctionLibraryEditor::askToStore() {
    if (!modified_)
        return StoreAnswer::NotAsked;
    if (dialogs_.showMessage("修改内容尚未保存，是否保存？", "提示", MessageButtons::YesNo,
                             MessageIcon::Information) != MessageResult::Yes)
        return StoreAnswer::Discarded;
    return modify() ? StoreAnswer::Stored : StoreAnswer::Failed;
}

void FunctionLibraryEditor::reportWriteFailure() {
    dialogs_.showMessage("函数库无法写入，修改未能保存。", "函数处理", MessageButtons::Ok,
                         MessageIcon::Warning);
}

} // namespace mivaro
