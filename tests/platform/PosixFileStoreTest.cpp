/*
 * Exercises PosixFileStore against a real temporary folder: atomic replacement that follows
 * symbolic links and keeps permission bits, refusal of pipes and folders, and size-limited reads
 * that report a status. A fixture owns the folder and the store. Its helpers write raw bytes, read
 * back through the store, fetch mode bits with stat, and count folder entries so that leftover
 * temporary files show up.
 */
#include "platform/PosixFileStore.h"

#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mivaro {
namespace {

namespace fs = std::filesystem;

class PosixFileStoreTest : public ::testing::Test {
protected:
    // Writes with std::ofstream rather than the store, so setting up a test does not depend on the
    // code under test.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A failed read comes back as "?", so comparing it with expected contents fails instead of
    // matching an empty file.
    std::string Read(const std::string& path) const { return files.readAll(path).value_or("?"); }
    static mode_t Permissions(const std::string& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        // Masking with 07777 drops the file-type bits of st_mode, so the result compares with
        // values such as 0640. stat's result is not checked, and on failure the zeroed info gives
        // 0.
        return info.st_mode & 07777;
    }
    // Every name in the folder, to see that no temporary file was left behind.
    std::size_t Entries() const {
        // Counts only the folder's own entries, not those inside subfolders.
        return std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator());
    }

    testing::TemporaryFolder folder;
    PosixFileStore files;
};

TEST_F(PosixFileStoreTest, SavingThroughLinksUpdatesTheFileTheyPointTo) {
    fs::create_directory(folder.path() / "real");
    const std::string real = Write("real/doc.mvr", "old");
    // Each link resolves to the same file but is stored differently, and target keeps the stored
    // text so read_symlink can be compared with it exactly.
    const struct {
        const char* reason;
        std::string link;
        std::string target; // as stored in the link
    } cases[] = {
        {"relative link", folder.file("relative.mvr"), "real/doc.mvr"},
        {"absolute link", folder.file("absolute.mvr"), real},
        {"link to a link", folder.file("chain.mvr"), "relative.mvr"},
    };
    // The counter gives each round different bytes, so a round that wrote nothing would leave the
    // previous content and fail.
    int round = 0;
    for (const auto& c : cases) {
        // The link-to-a-link case points at relative.mvr, which the first round creates, so the
        // cases must run in this order.
        fs::create_symlink(c.target, c.link);
        const std::string bytes = "new " + std::to_string(++round);
        ASSERT_TRUE(files.writeAtomically(c.link, bytes)) << c.reason;
        // The link itself must survive the write rather than be replaced by a regular file.
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.reason;
        EXPECT_EQ(fs::read_symlink(c.link), c.target) << c.reason;
        EXPECT_EQ(Read(real), bytes) << c.reason;
    }
    // After three writes only doc.mvr is left in real/, so each temporary file ended up as the
    // target and none stayed beside it.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(folder.path() / "real"), fs::directory_iterator()), 1)
        << "the temporary file was beside the real file and is gone";

    const std::string dangling = folder.file("dangling.mvr");
    // The link's target does not exist yet: the write must create real/later.mvr and keep the link
    // in place.
    fs::create_symlink("real/later.mvr", dangling);
    ASSERT_TRUE(files.writeAtomically(dangling, "created"));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(Read(folder.file("real/later.mvr")), "created");

    const std::string loop = folder.file("loop.mvr");
    // A link that points at itself cannot resolve, so the write fails and leaves the link as it
    // was.
    fs::create_symlink("loop.mvr", loop);
    EXPECT_FALSE(files.writeAtomically(loop, "never"));
    EXPECT_TRUE(fs::is_symlink(loop));
}

TEST_F(PosixFileStoreTest, AReplacedFileKeepsItsPermissions) {
    // 0444 gives the owner no write bit, yet the replacement must still succeed and the mode must
    // come back unchanged.
    for (const mode_t mode : {0600, 0640, 0444}) {
        const std::string path = Write("private.mvr", "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(files.writeAtomically(path, "new"));
        EXPECT_EQ(Permissions(path), mode) << std::oct << mode;
        EXPECT_EQ(Read(path), "new");
        // Removing the file makes the next mode start from a newly written file, not from one that
        // already holds the previous mode.
        fs::remove(path);
    }

    // With umask 027, a new file requested as 0666 comes out as 0666 & ~027 = 0640. umask returns
    // the old mask, which is restored right after so other tests keep it.
    const mode_t mask = ::umask(027);
    const std::string fresh = folder.file("fresh.mvr");
    EXPECT_TRUE(files.writeAtomically(fresh, "x"));
    ::umask(mask);
    EXPECT_EQ(Permissions(fresh), 0640u) << "a new file follows the umask";
}

TEST_F(PosixFileStoreTest, OnlyRegularFilesAreReadOrReplaced) {
    const std::string pipe = folder.file("pipe.mvr");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a FIFO for reading blocks until a writer appears, so the store must check the file
    // type before opening or this test would hang.
    EXPECT_FALSE(files.readAll(pipe)) << "refused at once, without waiting for a writer";
    EXPECT_FALSE(files.exists(pipe));
    EXPECT_FALSE(files.writeAtomically(pipe, "x")) << "a pipe is not replaced";

    const std::string dir = folder.file("dir.mvr");
    fs::create_directory(dir);
    EXPECT_FALSE(files.readAll(dir));
    EXPECT_FALSE(files.writeAtomically(dir, "x"));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_directory(dir));
    // The two entries are the pipe and the folder; any third entry would be a leftover temporary
    // file.
    EXPECT_EQ(Entries(), 2u) << "no temporary file left";

    EXPECT_EQ(Read(Write("plain.mvr", "bytes")), "bytes");
    EXPECT_FALSE(files.readAll(folder.file("missing.mvr")));
}

// A read says what it found, and a file over the reader's limit is refused before any of it is
// read (a 3 GiB sparse file would otherwise take seconds and gigabytes).
TEST_F(PosixFileStoreTest, AReadTellsWhatItFoundAndRefusesTooLargeFilesUnread) {
    const std::string pipe = folder.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(folder.file("dir"));
    // std::uintmax_t keeps 3 << 30 (3221225472) from overflowing int. The file starts with four
    // bytes and resize_file extends it to 3 GiB.
    const std::string huge = Write("huge.png", "\x89PNG");
    fs::resize_file(huge, std::uintmax_t{3} << 30);
    struct Case {
        const char* reason;
        std::string path;
        std::uint64_t mostBytes;
        ReadStatus status;
        std::string bytes;
    };
    // The limit is inclusive: with 6, files of 5 and 6 bytes are read and 7 bytes is TooLarge with
    // no bytes. A limit of 0 still reads an empty file, and a path below a regular file counts as
    // Missing rather than Unreadable.
    const Case cases[] = {
        {"below the limit", Write("a", "12345"), 6, ReadStatus::Read, "12345"},
        {"at the limit", Write("b", "123456"), 6, ReadStatus::Read, "123456"},
        {"one byte over", Write("c", "1234567"), 6, ReadStatus::TooLarge, ""},
        {"empty", Write("d", ""), 0, ReadStatus::Read, ""},
        {"missing", folder.file("none"), 6, ReadStatus::Missing, ""},
        {"below a file", folder.file("a/b"), 6, ReadStatus::Missing, ""},
        {"a folder", folder.file("dir"), 6, ReadStatus::Unreadable, ""},
        {"a pipe, without waiting", pipe, 6, ReadStatus::Unreadable, ""},
        {"3 GiB against a picture's limit", huge, MostPictureBytes, ReadStatus::TooLarge, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Bytes stay empty for every status other than Read, which the cases check alongside the
        // status.
        const FileRead read = files.read(c.path, c.mostBytes);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.bytes, c.bytes);
    }
}

} // namespace
} // namespace mivaro
