/*
 * Edits the shared picture library through a view that the window redraws after each call.
 * showItem loads an item into the boxes, and edits change only the view until store copies them
 * into the library. askToStore asks before unstored edits would be replaced. itemModified_ tracks
 * unstored box edits, and libraryModified_ decides whether close writes the file. close never
 * writes a file that was unreadable at start-up or is unreadable now.
 */
#include "library/PictureLibraryEditor.h"

#include "library/PictureLibraryFile.h"
#include "platform/Dialogs.h"

#include <algorithm>

namespace mivaro {

PictureLibraryEditor::PictureLibraryEditor(PictureLibrary& library, Dialogs& dialogs,
                                           FileStore& files, const TextCodec& codec,
                                           std::string filePath, bool fileUnreadable)
    : library_(library), dialogs_(dialogs), files_(files), codec_(codec),
      filePath_(std::move(filePath)), fileUnreadable_(fileUnreadable) {}

void PictureLibraryEditor::open() {
    rebuildLines();
    if (library_.empty())
        showNothing();
    else
        showItem(0);
    itemModified_ = false;
    libraryModified_ = false;
}

void PictureLibraryEditor::select(int index) {
    // Choosing the line already shown does nothing, so a click that changes nothing brings up no
    // store question.
    if (index == view_.selected || index < 0 || index >= static_cast<int>(library_.size()))
        return;
    askToStore();
    showItem(index);
}

void PictureLibraryEditor::editName(const std::string& text) {
    if (!view_.boxesEnabled)
        return;
    view_.name = text;
    // The line changes at once. Typing "sun" for the second item makes its line "2.sun" while
    // library_ still holds the old name.
    view_.lines[static_cast<std::size_t>(view_.selected)] = lineOf(view_.selected, text);
    itemModified_ = true;
}

void PictureLibraryEditor::editPath(const std::string& text) {
    if (!view_.boxesEnabled)
        return;
    view_.path = text;
    itemModified_ = true;
}

void PictureLibraryEditor::enterPath() {
    if (!view_.boxesEnabled)
        return;
    view_.preview = view_.path;
    // dialogFile_ follows the entered path, so the next browse starts there.
    dialogFile_ = view_.path;
    itemModified_ = true;
}

void PictureLibraryEditor::browse() {
    if (!view_.boxesEnabled)
        return;
    if (const std::optional<std::string> file =
            dialogs_.openFileName(dialogs_.translate("PictureLibraryEditor", PictureFileFilter),
                                  std::string(), dialogFile_)) {
        view_.path = *file;
        view_.preview = *file;
        dialogFile_ = *file;
        itemModified_ = true;
    }
}

void PictureLibraryEditor::store() {
    if (view_.selected < 0)
        return;
    // Copies the boxes whether or not they changed, and marks the library as changed so close
    // writes it.
    library_[static_cast<std::size_t>(view_.selected)] = {view_.name, view_.path};
    libraryModified_ = true;
    itemModified_ = false;
}

void PictureLibraryEditor::add() {
    // Asked here too: otherwise the shown item's changes would vanish without a word.
    askToStore();
    // The new item's 1-based position. With 3 items it is 4, which gives "untitled4" at index 3.
    const int number = static_cast<int>(library_.size()) + 1;
    const std::string name = "untitled" + std::to_string(number);
    const std::string path =
        dialogs_.openFileName(dialogs_.translate("PictureLibraryEditor", PictureFileFilter))
            .value_or("");
    library_.push_back({name, path});
    view_.lines.push_back(lineOf(number - 1, name));
    showItem(number - 1);
    libraryModified_ = true;
}

void PictureLibraryEditor::remove() {
    if (library_.empty())
        return;
    // Cleared first, so unstored edits of the deleted item are dropped without a question.
    itemModified_ = false;
    library_.erase(library_.begin() + view_.selected);
    rebuildLines();
    if (library_.empty())
        showNothing();
    else
        showItem(std::min(view_.selected, static_cast<int>(library_.size()) - 1));
    libraryModified_ = true;
}

void PictureLibraryEditor::close() {
    askToStore();
    if (!libraryModified_)
        return;
    // The file is read again here, because one that is unreadable now may hold items this editor
    // never loaded.
    if (fileUnreadable_ || ReadPictureLibrary(filePath_, files_, codec_).status ==
                               PictureLibraryFileStatus::Unreadable) {
        reportNotWritten(QT_TRANSLATE_NOOP("PictureLibraryEditor",
                                           "图片库文件 %1 无法读取，为免覆盖其中的图片项目，"
                                           "没有写入。这次的修改只保留到程序结束。"));
        return;
    }
    // SavePictureLibrary replaces the file atomically. On failure the old file stays, and the
    // changes live only in library_.
    if (!SavePictureLibrary(filePath_, library_, files_, codec_))
        reportNotWritten(QT_TRANSLATE_NOOP("PictureLibraryEditor",
                                           "图片库文件 %1 无法写入（它所在的文件夹可能是只读的）。"
                                           "这次的修改只保留到程序结束。"));
}

void PictureLibraryEditor::reportNotWritten(const char* message) {
    // The message's %1 is replaced by the library file's path.
    dialogs_.showMessage(FillText(dialogs_.translate("PictureLibraryEditor", message), {filePath_}),
                         dialogs_.translate("PictureLibraryEditor", "图片库编辑"),
                         MessageButtons::Ok, MessageIcon::Warning);
}

void PictureLibraryEditor::askToStore() {
    if (!itemModified_)
        return;
    if (dialogs_.showMessage(dialogs_.translate("PictureLibraryEditor", "项目已被修改，是否保存？"),
                             dialogs_.translate("PictureLibraryEditor", "保存修改"),
                             MessageButtons::YesNo,
                             MessageIcon::Information) == MessageResult::Yes) {
        store();
    } else {
        // The line was renamed while typing; it shows the item's own name again.
        const int index = view_.selected;
        // On "No" the list line goes back to the stored name, undoing the renaming done while
        // typing.
        view_.lines[static_cast<std::size_t>(index)] =
            lineOf(index, library_[static_cast<std::size_t>(index)].name);
        itemModified_ = false;
    }
    libraryModified_ = true;
}

void PictureLibraryEditor::showItem(int index) {
    // Callers pass a valid index into library_.
    const PictureItem& item = library_[static_cast<std::size_t>(index)];
    view_.selected = index;
    view_.name = item.name;
    view_.path = item.path;
    view_.preview = item.path;
    dialogFile_ = item.path;
    view_.boxesEnabled = true;
    // Loading an item clears itemModified_, so only edits made after this count as unstored.
    itemModified_ = false;
}

void PictureLibraryEditor::showNothing() {
    view_.selected = -1;
    view_.name.clear();
    view_.path.clear();
    view_.preview.clear();
    view_.boxesEnabled = false;
}

std::string PictureLibraryEditor::lineOf(int index, const std::string& name) const {
    // Index 0 with the name "sun" gives "1.sun".
    return std::to_string(index + 1) + "." + name;
}

void PictureLibraryEditor::rebuildLines() {
    view_.lines.clear();
    // Rebuilt from scratch because a removal shifts the numbers of every later line.
    for (std::size_t i = 0; i < library_.size(); ++i)
        view_.lines.push_back(lineOf(static_cast<int>(i), library_[i].name));
}

} // namespace mivaro
