/*
 * Tests the picture library file format and the functions that read and write it. Each item is two
 * lines, name then path, joined by CR LF with no line end after the last line, and the text is
 * converted through a codec (GB18030 here). Parse and Serialize work on text in memory.
 * ReadPictureLibrary tells a read file from a missing or unreadable one, LoadPictureLibrary
 * returns just the items, and SavePictureLibrary replaces the file or reports failure.
 */
#include "library/PictureLibraryFile.h"

#include "platform/Gb18030Codec.h"
#include "platform/PosixFileStore.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace mivaro {
namespace {

TEST(PictureLibraryFile, TwoLinesPerItem) {
    const Gb18030Codec codec;
    struct Case {
        const char* reason;
        std::string text;
        PictureLibrary items;
    };
    // An empty last line that would start a new item adds nothing, as in "a\r\nb\r\n"; an odd line
    // count leaves the last item with an empty path, as "c" shows.
    const Case cases[] = {
        {"empty file", "", {}},
        {"one item, last line without line end", "sun\r\n/p/sun.png", {{"sun", "/p/sun.png"}}},
        {"two items, GBK name",
         "\xCC\xAB\xD1\xF4\r\n/p/a.bmp\r\nmoon\r\n/p/m.gif",
         {{"太阳", "/p/a.bmp"}, {"moon", "/p/m.gif"}}},
        {"trailing line end adds nothing", "a\r\nb\r\n", {{"a", "b"}}},
        {"name without its path", "a\r\nb\r\nc", {{"a", "b"}, {"c", ""}}},
        {"empty lines are items too", "\r\n\r\nx\r\ny", {{"", ""}, {"x", "y"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParsePictureLibrary(c.text, codec), c.items) << c.reason;
}

TEST(PictureLibraryFile, MissingFileIsAnEmptyLibrary) {
    EXPECT_TRUE(LoadPictureLibrary("/nonexistent/lib/imgbase.dat", PosixFileStore(), Gb18030Codec())
                    .empty());
    EXPECT_EQ(PictureLibraryPath("/opt/mivaro"), "/opt/mivaro/lib/imgbase.dat");
}

// Only a missing file is an empty library; a file that is there but cannot be read must not
// pass for one, or "关闭" would write over it.
TEST(PictureLibraryFile, MissingAndUnreadableAreTold) {
    testing::TemporaryFolder folder;
    const std::string path = folder.file("imgbase.dat");
    struct Case {
        const char* reason;
        std::function<void()> make;
        PictureLibraryFileStatus status;
        PictureLibrary items;
    };
    // A folder at the path, or a file past MostPictureLibraryBytes, counts as unreadable, while an
    // empty file counts as read with no items.
    const Case cases[] = {
        {"missing", [] {}, PictureLibraryFileStatus::Missing, {}},
        {"empty",
         [&] { std::ofstream(path, std::ios::binary); },
         PictureLibraryFileStatus::Read,
         {}},
        {"items",
         [&] { std::ofstream(path, std::ios::binary) << "a\r\nb"; },
         PictureLibraryFileStatus::Read,
         {{"a", "b"}}},
        {"a folder",
         [&] { std::filesystem::create_directory(path); },
         PictureLibraryFileStatus::Unreadable,
         {}},
        {"larger than any library",
         [&] {
             std::ofstream(path, std::ios::binary) << "a\r\nb";
             std::filesystem::resize_file(path, MostPictureLibraryBytes + 1);
         },
         PictureLibraryFileStatus::Unreadable,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Clears whatever the previous case left, a file or a folder.
        std::filesystem::remove_all(path);
        c.make();
        const PictureLibraryRead read = ReadPictureLibrary(path, PosixFileStore(), Gb18030Codec());
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.items, c.items);
    }
    std::filesystem::remove_all(path);
    std::ofstream(path, std::ios::binary) << "a\r\nb";
    // A codec for a charset that iconv does not know fails the conversion, so an existing file
    // still counts as unreadable.
    EXPECT_EQ(ReadPictureLibrary(path, PosixFileStore(), IconvCodec("NO-SUCH-CHARSET")).status,
              PictureLibraryFileStatus::Unreadable)
        << "a conversion that fails";
}

TEST(PictureLibraryFile, WritingAndReadingBackGiveTheSameItems) {
    const Gb18030Codec codec;
    struct Case {
        const char* reason;
        PictureLibrary items;
        std::string text;
    };
    // Serializing puts CR LF only between lines: {"", ""} becomes "\r\n", and a last empty path
    // leaves a trailing CR LF that parses back as that empty path.
    const Case cases[] = {
        {"empty library, empty file", {}, ""},
        {"CR LF between lines, none at the end",
         {{"太阳", "/p/a.bmp"}, {"moon", "/p/m.gif"}},
         "\xCC\xAB\xD1\xF4\r\n/p/a.bmp\r\nmoon\r\n/p/m.gif"},
        {"empty name and path", {{"", ""}}, "\r\n"},
        {"last path empty", {{"a", "b"}, {"c", ""}}, "a\r\nb\r\nc\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SerializePictureLibrary(c.items, codec), c.text) << c.reason;
        EXPECT_EQ(ParsePictureLibrary(c.text, codec), c.items) << c.reason;
    }
    // A line break inside a field would shift every later item by a line.
    EXPECT_EQ(ParsePictureLibrary(
                  *SerializePictureLibrary({{"two\nlines", "p\r\nq"}, {"x", "y"}}, codec), codec),
              (PictureLibrary{{"two lines", "p  q"}, {"x", "y"}}));
}

// A successful save loads back equal. A folder where the file should be, or a missing parent
// folder, makes the save return false, and the folder is still there afterwards.
TEST(PictureLibraryFile, SavingReplacesTheFileOrLeavesItAsItWas) {
    testing::TemporaryFolder folder;
    const Gb18030Codec codec;
    PosixFileStore files;
    std::filesystem::create_directories(folder.file("lib"));
    const std::string path = PictureLibraryPath(folder.path().string());
    const PictureLibrary library = {{"图", "/p/t.png"}};
    ASSERT_TRUE(SavePictureLibrary(path, library, files, codec));
    EXPECT_EQ(LoadPictureLibrary(path, files, codec), library);

    // A folder where the file should be cannot be replaced; nothing is lost either way.
    const std::string blocked = folder.file("blocked");
    std::filesystem::create_directories(blocked);
    EXPECT_FALSE(SavePictureLibrary(blocked, library, files, codec));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_FALSE(
        SavePictureLibrary(folder.file("no/such/folder/imgbase.dat"), library, files, codec));
}

// Text the codec cannot convert parses as an empty library.
TEST(PictureLibraryFile, ACodecThatCannotConvertGivesAnEmptyLibrary) {
    EXPECT_TRUE(ParsePictureLibrary("sun\r\nsun.png", IconvCodec("NO-SUCH-CHARSET")).empty());
}

} // namespace
} // namespace mivaro
