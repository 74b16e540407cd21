#pragma once

#include "library/PictureLibraryBrowser.h"

#include <functional>
#include <optional>

namespace mivaro {

class FileStore;
class FunctionLibrary;

// What the design window's pages take from the libraries and the files: the function library
// (the function page lists and reads it), the picture-library browser ("从图片库加入", which
// answers the picture taken) and the program's file access (picture files are read through
// it). The application object owns all three.
struct DesignLibraries {
    FunctionLibrary& functions;
    std::function<std::optional<PictureChoice>()> browsePictures;
    const FileStore& files;
};

} // namespace mivaro
