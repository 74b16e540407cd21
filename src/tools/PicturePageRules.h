#pragma once

#include "library/PictureLibraryBrowser.h"
#include "platform/TranslatableText.h"
#include "tools/ChangeNotifier.h"
#include "tools/PictureSize.h"

#include <functional>
#include <optional>
#include <string>

namespace mivaro {

class Dialogs;
class EntryAppender;
class FileStore;
struct ApplicationState;

// The picture page ("图片"): the picture to place (a file, or a picture of the picture
// library), its preview, the position and size written into its entry, the transparent
// colour, and "加入". Texts are kept exactly as typed.
class PicturePageRules {
public:
    static constexpr const char* OpenDialogTitle =
        QT_TRANSLATE_NOOP("PicturePageRules", "打开图片");
    static constexpr const char* OpenDialogFilter =
        QT_TRANSLATE_NOOP("PicturePageRules", "所有文件（*.*）|*.*");

    // `browseLibrary` opens "浏览图片库" and answers the picture taken there, if any.
    PicturePageRules(ApplicationState& state, Dialogs& dialogs, const FileStore& files,
                     EntryAppender& appender,
                     std::function<std::optional<PictureChoice>()> browseLibrary);

    // "浏览文件夹 ": a picture file chosen in "打开图片" becomes the page's picture, at its own
    // size, placed at "0,0".
    void browseFiles();
    // "从图片库加入": a library picture becomes the page's picture as "<" + its line + ">", at
    // its own size; the position stays.
    void chooseFromLibrary();

    void editFile(const std::string& text);
    void editPosition(const std::string& text);
    void editSize(const std::string& text);
    // "透明色：" and its colour picker (enabled only while the box is checked).
    void setTransparent(bool checked);
    void setTransparentColour(int colour);

    // A placement on the canvas wrote where the picture went: "left,top" and, after a drag,
    // "width*height".
    void placed(const std::string& position, const std::optional<std::string>& size);

    // "IMAGE(file,S,position,width,height,colour)" from the page's current values.
    std::string entryText() const;
    // "加入": appends the picture entry without drawing it.
    void add();

    const std::string& file() const { return file_; }
    const std::string& position() const { return position_; }
    const std::string& size() const { return size_; }
    bool transparent() const { return transparent_; }
    int transparentColour() const { return transparentColour_; }
    // The size of the picture last chosen; 0 by 0 before any choice or when it is unreadable.
    PictureSize naturalSize() const { return naturalSize_; }
    // The file the preview shows: the chosen file or the library picture's stored path.
    const std::string& previewFile() const { return previewFile_; }

    // The program's file access: pictures are read only from regular files.
    const FileStore& files() const { return files_; }

    ChangeNotifier changed;

private:
    void take(const std::string& file, const std::string& path);

    ApplicationState& state_;
    Dialogs& dialogs_;
    const FileStore& files_;
    EntryAppender& appender_;
    std::function<std::optional<PictureChoice>()> browseLibrary_;

    std::string file_;
    std::string position_ = "0,0";
    std::string size_;
    bool transparent_ = false;
    int transparentColour_ = 0;
    PictureSize naturalSize_;
    std::string previewFile_;
};

} // namespace mivaro
