#include "library/PictureLibraryFile.h"

#include "platform/Gb18030Codec.h"
#include "platform/PosixFileStore.h"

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

TEST(PictureLibraryFile, ACodecThatCannotConvertGivesAnEmptyLibrary) {
    EXPECT_TRUE(ParsePictureLibrary("sun\r\nsun.png", IconvCodec("NO-SUCH-CHARSET")).empty());
}

} // namespace
} // namespace mivaro
