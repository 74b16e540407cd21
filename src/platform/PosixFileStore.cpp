#include "platform/PosixFileStore.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mivaro {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (it can report a late write error).
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

mode_t CurrentUmask() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The file a write replaces: `path` with the symbolic links at its end followed, so that a save
// through a link updates the file it points to and the link stays. A dangling link leads to
// the file it names, which the save creates. Nothing for a loop of links.
std::optional<std::string> FollowLinks(const std::string& path) {
    constexpr int MostLinks = 40; // as the kernel allows in one path
    std::filesystem::path current(path);
    for (int followed = 0; followed <= MostLinks; ++followed) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current.string();
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            return current.string();
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    errno = ELOOP;
    return std::nullopt;
}

// The permission bits the new file gets: those of the file it replaces, so that a private
// document stays private, or the usual ones for a new file. Nothing when the target exists and
// is no regular file: a folder, a pipe or a device is never replaced by a document.
std::optional<mode_t> PermissionsFor(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0)
        return 0666 & ~CurrentUmask();
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : 0;
        return std::nullopt;
    }
    return info.st_mode & 0777;
}

} // namespace

std::optional<std::string> PosixFileStore::readAll(const std::string& path) const {
    FileRead file = read(path, std::numeric_limits<std::uint64_t>::max());
    if (file.status != ReadStatus::Read)
        return std::nullopt;
    return std::move(file.bytes);
}

FileRead PosixFileStore::read(const std::string& path, std::uint64_t mostBytes) const {
    // Opening a pipe for reading waits for a writer, so anything but a regular file is refused
    // before it is opened, and opened without waiting in case it was swapped in meanwhile.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable,
                {}};
    if (!S_ISREG(info.st_mode))
        return {ReadStatus::Unreadable, {}};
    if (static_cast<std::uint64_t>(info.st_size) > mostBytes)
        return {ReadStatus::TooLarge, {}};
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0)
        return {ReadStatus::Unreadable, {}};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {ReadStatus::Unreadable, {}};
    if (static_cast<std::uint64_t>(info.st_size) > mostBytes)
        return {ReadStatus::TooLarge, {}};

    FileRead result{ReadStatus::Read, {}};
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {ReadStatus::Unreadable, {}};
        }
        if (got == 0)
            break;
        // A file that grows while it is read is held to the same limit.
        if (static_cast<std::uint64_t>(got) > mostBytes - result.bytes.size())
            return {ReadStatus::TooLarge, {}};
        result.bytes.append(buffer, static_cast<size_t>(got));
    }
    return result;
}

bool PosixFileStore::writeAtomically(const std::string& path, const std::string& bytes) {
    const std::optional<std::string> target = FollowLinks(path);
    if (!target)
        return false;
    const std::optional<mode_t> permissions = PermissionsFor(*target);
    if (!permissions)
        return false;

    // The temporary file sits beside the target so that the rename cannot cross devices.
    std::string pattern = *target + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FileDescriptor file(::mkstemp(name.data()));
    if (file.get() < 0)
        return false;
    const std::string temporary(name.data());

    bool ok = ::fchmod(file.get(), *permissions) == 0 &&
              WriteFully(file.get(), bytes.data(), bytes.size()) && ::fsync(file.get()) == 0;
    ok = file.close() && ok;
    if (ok)
        ok = ::rename(temporary.c_str(), target->c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

bool PosixFileStore::exists(const std::string& path) const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace mivaro
