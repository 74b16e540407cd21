#pragma once

#include "document/ApplicationState.h"
#include "platform/TranslatableText.h"

#include <string>
#include <vector>

namespace mivaro {

class Dialogs;
class FileStore;
class TextCodec;

// What the window "图片库编辑" shows.
struct PictureLibraryEditorView {
    std::vector<std::string> lines; // per item: its number, ".", its name
    int selected = -1;              // selectedPictureIndex; -1 for an empty library
    std::string name;               // "名称："
    std::string path;               // "路径："
    bool boxesEnabled = false;      // false while the library is empty
    std::string preview;            // the picture file the preview shows; empty: none
};

// The filter of the file dialogs that choose a picture.
inline constexpr const char* PictureFileFilter = QT_TRANSLATE_NOOP(
    "PictureLibraryEditor", "图片文件|*.bmp *.png *.jpg *.jpeg *.gif|所有文件|*.*");

// The rules of "图片库编辑": it edits the program's picture library in place and writes the
// library file on "关闭" when the list changed. A file that could not be read, at start-up
// (`fileUnreadable`) or now, is never written over: its items were never shown. The window
// shows `view()` after every call.
class PictureLibraryEditor {
public:
    PictureLibraryEditor(PictureLibrary& library, Dialogs& dialogs, FileStore& files,
                         const TextCodec& codec, std::string filePath, bool fileUnreadable = false);

    const PictureLibraryEditorView& view() const { return view_; }
    bool itemModified() const { return itemModified_; }
    bool libraryModified() const { return libraryModified_; }

    // Opening: every item listed, the first one shown.
    void open();
    // A line chosen: the store question, then that item.
    void select(int index);
    // Typing in "名称：" renames the shown item's line at once; the item keeps its name until
    // it is stored.
    void editName(const std::string& text);
    // Typing in "路径：".
    void editPath(const std::string& text);
    // Enter in "路径：": the preview shows the file the box names.
    void enterPath();
    // "...": a picture file chosen with the file dialog, which starts on the shown item's path
    // (or the path last entered with Enter).
    void browse();
    // "保存修改": the boxes into the shown item.
    void store();
    // "添加": a new item "untitled<n>" with a file chosen with the file dialog (or none).
    void add();
    // "删除": the shown item goes, without a question.
    void remove();
    // "关闭": the store question, then the file is written if the list changed. A file that
    // cannot be written is reported; the changes stay in memory.
    void close();

private:
    void askToStore();
    void reportNotWritten(const char* message);
    void showItem(int index);
    void showNothing();
    std::string lineOf(int index, const std::string& name) const;
    void rebuildLines();

    PictureLibrary& library_;
    Dialogs& dialogs_;
    FileStore& files_;
    const TextCodec& codec_;
    const std::string filePath_;
    const bool fileUnreadable_;
    std::string dialogFile_; // the file name the open-file dialog starts on
    PictureLibraryEditorView view_;
    bool itemModified_ = false;    // pictureItemModified
    bool libraryModified_ = false; // pictureLibraryModified
};

} // namespace mivaro
