#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mivaro {

// What reading a whole file found.
enum class ReadStatus {
    Read,
    Missing,    // no such file
    Unreadable, // there, but not a regular file, or permissions or an I/O error
    TooLarge,   // more bytes than the reader accepts; nothing was read
};

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes; // the file's bytes when Read
};

// Whole-file access. Writes are atomic: the target is replaced only after every byte was
// written and flushed, so a failed save never destroys the existing file.
class FileStore {
public:
    virtual ~FileStore() = default;
    virtual std::optional<std::string> readAll(const std::string& path) const = 0;
    virtual bool writeAtomically(const std::string& path, const std::string& bytes) = 0;
    virtual bool exists(const std::string& path) const = 0;

    // The file, unless it holds more than `mostBytes`. A store on disk refuses a larger file
    // before reading any of it; this plain form, for stores in memory, checks after reading.
    virtual FileRead read(const std::string& path, std::uint64_t mostBytes) const {
        std::optional<std::string> bytes = readAll(path);
        if (!bytes)
            return {exists(path) ? ReadStatus::Unreadable : ReadStatus::Missing, {}};
        if (bytes->size() > mostBytes)
            return {ReadStatus::TooLarge, {}};
        return {ReadStatus::Read, std::move(*bytes)};
    }
};

// The largest files read: far beyond any real one of its kind, and small enough to hold.
inline constexpr std::uint64_t MostDocumentBytes = std::uint64_t{256} << 20;
inline constexpr std::uint64_t MostPictureBytes = std::uint64_t{256} << 20;
inline constexpr std::uint64_t MostPictureLibraryBytes = std::uint64_t{16} << 20;

} // namespace mivaro
