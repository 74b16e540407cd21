#pragma once

#include "document/ApplicationState.h"
#include "platform/FileStore.h"
#include "platform/TextCodec.h"

#include <string>
#include <string_view>

namespace mivaro {

// The picture library file: two lines per item (name, then path) in the 8-bit code page,
// separated by CR LF, the last line without a line end. An empty library is an empty file.

// Items of the file's text; a name on the last line without its path gets an empty path.
// Empty when the codec cannot convert the texts at all.
PictureLibrary ParsePictureLibrary(std::string_view encoded, const TextCodec& codec);

// What reading the library file found.
enum class PictureLibraryFileStatus {
    Read,
    Missing,    // no file: an empty library
    Unreadable, // permissions, an I/O error, larger than MostPictureLibraryBytes, or texts the
                // codec cannot convert: the file must not be written over
};

struct PictureLibraryRead {
    PictureLibrary items; // empty unless Read
    PictureLibraryFileStatus status;
};

PictureLibraryRead ReadPictureLibrary(const std::string& path, const FileStore& files,
                                      const TextCodec& codec);

// The library at `path`; empty when the file cannot be read.
PictureLibrary LoadPictureLibrary(const std::string& path, const FileStore& files,
                                  const TextCodec& codec);

// The file's text for `library`. A line break inside a name or path would shift every later
// item by a line, so it is written as a blank. Nothing when the text cannot be converted.
std::optional<std::string> SerializePictureLibrary(const PictureLibrary& library,
                                                   const TextCodec& codec);

// Replaces the file at `path` atomically; false when it cannot be written (the old file stays).
bool SavePictureLibrary(const std::string& path, const PictureLibrary& library, FileStore& files,
                        const TextCodec& codec);

// "lib/imgbase.dat" under the run directory.
std::string PictureLibraryPath(const std::string& runDirectory);

} // namespace mivaro
