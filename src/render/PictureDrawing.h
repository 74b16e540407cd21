#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mivaro {

class FileStore;
struct EntryDrawContext;

// The picture files of one Draw, each read once however many entries name it. A file larger
// than MostPictureBytes is refused unread and draws nothing, as a missing one does.
class PictureFiles {
public:
    explicit PictureFiles(const FileStore* files) : files_(files) {}

    // The bytes of the file at `path`; null when it cannot be read or is refused.
    const std::string* bytes(const std::string& path);

private:
    // What is kept for the rest of the Draw; a file beyond it is read again when named again.
    static constexpr std::uint64_t MostKeptBytes = std::uint64_t{512} << 20;

    const FileStore* files_;
    std::map<std::string, std::optional<std::string>, std::less<>> kept_;
    std::uint64_t keptBytes_ = 0;
    std::string lastRead_; // a file not kept, until the next read
};

// An IMAGE entry's arguments "file,c,x,y,w,h,colour": the picture file (a path, or "<name>" or
// "<number>" of the picture library) drawn with its top-left corner at (x, y), w by h (0 = its
// own size in that direction), pixels of the transparent colour left out. With c exactly "M"
// the place is in math coordinates and the size in math units. A library reference that does
// not resolve, a file that cannot be read or a context without file access draws nothing. The
// context's PictureFiles read the file, or without them its FileStore.
void DrawPictureEntry(EntryDrawContext& context, std::string_view arguments);

} // namespace mivaro
