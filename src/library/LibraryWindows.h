#pragma once

#include "library/PictureLibraryBrowser.h"

#include <functional>
#include <optional>
#include <string>

namespace mivaro {

class FileStore;
class FunctionLibrary;
class TextCodec;
struct WindowContext;

// Opens the three library windows with the modal pattern, owned by the main window, and gives
// the design window's pages what they need of the libraries.
class LibraryWindows {
public:
    LibraryWindows(WindowContext& context, FunctionLibrary& functions, FileStore& files,
                   const TextCodec& codec);

    // The function library: the function page lists its functions and reads them by id.
    FunctionLibrary& functions() { return functions_; }

    // Called after "函数处理" was closed with "关闭": the function page refills its list.
    void setFunctionListChanged(std::function<void()> changed) {
        functionListChanged_ = std::move(changed);
    }

    // The user's copy of the picture library file, which "图片库编辑" then writes instead of
    // lib/imgbase.dat under the run directory; its folder is made when needed.
    void setPictureFileCopy(std::string path) { pictureFileCopy_ = std::move(path); }
    // The picture library file could not be read at start-up: "图片库编辑" never writes over it.
    void setPictureFileUnreadable() { pictureFileUnreadable_ = true; }

    // "编辑函数库(&E)": the window "函数处理".
    void EditFunctionLibrary();
    // "编辑图片库(&T)": the window "图片库编辑" on the program's picture library and its file.
    void EditPictureLibrary();
    // "从图片库加入": the window "浏览图片库"; the picture taken, or nothing.
    std::optional<PictureChoice> BrowsePictureLibrary();

private:
    WindowContext& context_;
    FunctionLibrary& functions_;
    FileStore& files_;
    const TextCodec& codec_;
    std::function<void()> functionListChanged_;
    std::string pictureFileCopy_;
    bool pictureFileUnreadable_ = false;
};

} // namespace mivaro
