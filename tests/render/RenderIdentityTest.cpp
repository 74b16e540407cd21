// The pixels of a Redraw must not change when its drawing gets faster. Every document the
// document_draw fuzzer starts from and the benchmark's reference document (upright, turned and
// skewed) are redrawn on the raster canvas at three sizes, and a checksum of each picture is
// compared with the table RedrawChecksums.txt. Its rows were first printed by the code before the
// speed-ups; they were printed again only by code that still gave the rows before them, when the
// fonts of the test changed.
// A new document: add it to the corpus (or to Documents() below), print the table with
// MIVARO_PRINT_RENDER_CHECKSUMS=FILE in the environment, and check that only its rows are new.
// Texts are drawn by Qt through fontconfig with RedrawIdentityFonts.conf, which holds only the
// fonts that scripts/install-deps.sh installs: other fonts on the machine change no pixel. Another
// Qt, FreeType or font version still may; a probe of texts alone, kept in the table, tells such a
// machine. On Debian 12, where the table is made, a different probe is a failure; elsewhere the
// comparison is skipped.
#include "NoPictureFiles.h"
#include "ReferenceDocument.h"
#include "document/ApplicationState.h"
#include "document/Document.h"
#include "files/DocumentFormat.h"
#include "platform/Gb18030Codec.h"
#include "platform/RasterCanvas.h"
#include "render/Renderer.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mivaro {
namespace {

struct NamedDocument {
    std::string name;
    Document document;
};

std::vector<NamedDocument> Documents() {
    std::vector<NamedDocument> documents;
    documents.push_back({"reference upright", test::ReferenceDocument(0)});
    documents.push_back({"reference at 30 degrees", test::ReferenceDocument(30)});
    Document skewed = test::ReferenceDocument(0);
    skewed.settings.axisAngle = {15.0, -40.0};
    documents.push_back({"reference skewed", std::move(skewed)});

    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(MIVARO_DRAW_CORPUS))
        files.push_back(item.path());
    std::sort(files.begin(), files.end());
    // These sample curves or label ticks over drawing areas of 2^31 pixels and more, which only
    // the monitor ends, after minutes.
    const std::set<std::string> endless = {"entries-huge-area.mvr",
                                           "origin-far-below-huge-area.mvt", "tick-span-tiny.mvr"};
    const Gb18030Codec codec;
    for (const std::filesystem::path& path : files) {
        if (endless.contains(path.filename().string()))
            continue;
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        ParsedDocument parsed = ParseDocumentBytes(bytes, codec);
        if (parsed.status == ParseStatus::Ok)
            documents.push_back({path.filename().string(), std::move(parsed.document)});
    }
    return documents;
}

// FNV-1a over the pixel rows, 64 bits.
std::uint64_t Checksum(const QImage& image) {
    std::uint64_t hash = 14695981039346656037u;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int i = 0; i < image.width() * 4; ++i) {
            hash ^= row[i];
            hash *= 1099511628211u;
        }
    }
    return hash;
}

struct Size {
    int width;
    int height;
};
constexpr Size Sizes[] = {{1920, 1080}, {800, 600}, {317, 203}};
// Asks of the monitor (one per 4096 units of work) before a Redraw is given up.
constexpr int AskBudget = 256;

std::string KeyOf(const std::string& name, Size size) {
    return name + " " + std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Texts in the faces the documents name or fall back from, in the styles they use.
std::uint64_t FontProbe() {
    RasterCanvas canvas(640, 480);
    int y = 4;
    for (const char* face : {"宋体", "黑体", "楷体", "Arial", "Times New Roman", "Liberation Sans"})
        for (const int size : {9, 20}) {
            FontSpec font;
            font.faceName = face;
            font.size = size;
            font.bold = size > 9;
            font.italic = size > 9;
            canvas.setFont(font);
            canvas.text(4, y, "xy-0123456789.5 Mivaro \xd6\xd0\xce\xc4");
            y += size + 6;
        }
    return Checksum(canvas.image());
}

constexpr const char* ProbeKey = "font probe";

// The table's rows: a key ("<document> <width>x<height>", or the probe's) and a checksum.
std::map<std::string, std::uint64_t> ReadTable(const std::string& path) {
    std::map<std::string, std::uint64_t> table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t space = line.rfind(' ');
        if (line.empty() || line.front() == '#' || space == std::string::npos)
            continue;
        table[line.substr(0, space)] = std::stoull(line.substr(space + 1), nullptr, 16);
    }
    return table;
}

void WriteTable(const std::string& path,
                const std::vector<std::pair<std::string, std::uint64_t>>& rows) {
    std::ofstream out(path);
    out << "# Checksums of Redraws (tests/render/RenderIdentityTest.cpp): \"<document> <size>\" "
           "and\n"
           "# an FNV-1a hash of the picture's pixels.\n";
    for (const auto& [key, checksum] : rows) {
        char hex[24];
        std::snprintf(hex, sizeof hex, "0x%016" PRIx64, checksum);
        out << key << ' ' << hex << '\n';
    }
}

// The platform the table is made on: Debian 12 with the packages of scripts/install-deps.sh.
bool OnTheTablesPlatform() {
    std::ifstream release("/etc/os-release");
    bool debian = false;
    bool twelve = false;
    std::string line;
    while (std::getline(release, line)) {
        debian = debian || line == "ID=debian";
        twelve = twelve || line == "VERSION_ID=\"12\"";
    }
    return debian && twelve;
}

TEST(RenderIdentityTest, RedrawsGiveThePicturesOfBefore) {
    const char* printTo = std::getenv("MIVARO_PRINT_RENDER_CHECKSUMS");
    const std::map<std::string, std::uint64_t> expected = ReadTable(MIVARO_REDRAW_CHECKSUMS);
    std::vector<std::pair<std::string, std::uint64_t>> printed;
    const std::uint64_t probe = FontProbe();
    if (printTo != nullptr) {
        printed.emplace_back(ProbeKey, probe);
    } else {
        ASSERT_TRUE(expected.contains(ProbeKey)) << "no table at " << MIVARO_REDRAW_CHECKSUMS;
        if (probe != expected.at(ProbeKey)) {
            ASSERT_FALSE(OnTheTablesPlatform())
                << "Texts draw otherwise than where the table was made, on this very platform: "
                   "are the font packages of scripts/install-deps.sh installed?";
            GTEST_SKIP() << "this machine draws texts otherwise than Debian 12, where the table "
                            "was made (another Qt, FreeType or fonts)";
        }
    }
    std::vector<NamedDocument> documents = Documents();
    ASSERT_GE(documents.size(), 19u) << "the fuzzer's documents were not found";
    const testing::NoPictureFiles files;
    for (NamedDocument& named : documents) {
        for (const Size size : Sizes) {
            RasterCanvas canvas(size.width, size.height);
            ApplicationState state;
            Renderer renderer(canvas, named.document, state, RendererHooks{&files, {}});
            // A Redraw that the monitor had to end would not be comparable.
            int asked = 0;
            renderer.Redraw([&](std::size_t, std::size_t) { return ++asked < AskBudget; });
            const std::string key = KeyOf(named.name, size);
            ASSERT_LT(asked, AskBudget) << key;
            const std::uint64_t checksum = Checksum(canvas.image());
            if (printTo != nullptr) {
                printed.emplace_back(key, checksum);
                continue;
            }
            const auto row = expected.find(key);
            ASSERT_NE(row, expected.end())
                << key << " has no row: print the table (see the top of this file)";
            EXPECT_EQ(checksum, row->second) << key;
        }
    }
    if (printTo != nullptr)
        WriteTable(printTo, printed);
    else
        EXPECT_EQ(documents.size() * std::size(Sizes) + 1, expected.size())
            << "the table has rows of documents that are gone";
}

} // namespace
} // namespace mivaro
