// The pixels of a Redraw must not change when its drawing gets faster. Every document the
// document_draw fuzzer starts from and the benchmark's reference document (upright, turned and
// skewed) are redrawn on the raster canvas at three sizes, and a checksum of each picture is
// compared with the one the code before the speed-ups gave (the table below was printed by that
// code, with MIVARO_PRINT_RENDER_CHECKSUMS=1 in the environment).
// Texts are drawn by Qt with the fonts found on the machine: a different Qt or font package
// changes their pixels, and so these checksums, without any fault here. A probe of texts alone,
// recorded with the table, tells such a machine, where the comparison is skipped.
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

// Checksums of the pictures drawn before the speed-ups.
// clang-format off
const std::map<std::string, std::uint64_t> Expected = {
    {"reference upright 1920x1080", 0xc54dcd9524823685u},
    {"reference upright 800x600", 0xe5872b25a737f0d2u},
    {"reference upright 317x203", 0x731e16098bac4717u},
    {"reference at 30 degrees 1920x1080", 0xb17047fe1deade92u},
    {"reference at 30 degrees 800x600", 0x4f52a584b5583731u},
    {"reference at 30 degrees 317x203", 0x80511e5f4a31cb58u},
    {"reference skewed 1920x1080", 0xfcc2ed676c1d78c6u},
    {"reference skewed 800x600", 0xf75333164710dcdfu},
    {"reference skewed 317x203", 0xc9206815ccfb5ac5u},
    {"angle-infinite.mvr 1920x1080", 0x5c07136a185c7325u},
    {"angle-infinite.mvr 800x600", 0x96bb4b7efa16bf25u},
    {"angle-infinite.mvr 317x203", 0x202df6cc788cd439u},
    {"angle-nan.mvr 1920x1080", 0x5c07136a185c7325u},
    {"angle-nan.mvr 800x600", 0x96bb4b7efa16bf25u},
    {"angle-nan.mvr 317x203", 0x202df6cc788cd439u},
    {"defaults.mvr 1920x1080", 0x2fa9bd458c2d94e4u},
    {"defaults.mvr 800x600", 0x1203bc3cd4114d95u},
    {"defaults.mvr 317x203", 0xf7f76aec7d6b3980u},
    {"exact-origin-far-below.mvr 1920x1080", 0x1a67fa01abaf5e9cu},
    {"exact-origin-far-below.mvr 800x600", 0xda1733d28f88894du},
    {"exact-origin-far-below.mvr 317x203", 0xcfbec6157a1dd201u},
    {"exact-origin-far-left.mvr 1920x1080", 0x77d91e6a6412226du},
    {"exact-origin-far-left.mvr 800x600", 0x995c6c10cca4e114u},
    {"exact-origin-far-left.mvr 317x203", 0x0bfb07e1f73a1d81u},
    {"margin-right-far.mvr 1920x1080", 0xe975c0be0134f324u},
    {"margin-right-far.mvr 800x600", 0xe04b5e35b00a73ccu},
    {"margin-right-far.mvr 317x203", 0x5dd9f04868208109u},
    {"margins-highest.mvr 1920x1080", 0xcefed1e539b3d0c4u},
    {"margins-highest.mvr 800x600", 0xbd57b87e5f1d5e44u},
    {"margins-highest.mvr 317x203", 0xe9bdf85fa1aaea90u},
    {"margins-lowest.mvr 1920x1080", 0xe9c41e00a187733cu},
    {"margins-lowest.mvr 800x600", 0xcf2f9d69dd997a9cu},
    {"margins-lowest.mvr 317x203", 0x989dd7ecf7f31608u},
    {"nan-angle-with-curves.mvt 1920x1080", 0xee952835b5416644u},
    {"nan-angle-with-curves.mvt 800x600", 0xbc2e573a78f5136cu},
    {"nan-angle-with-curves.mvt 317x203", 0x61d7c8a23baa3e50u},
    {"origin-infinite.mvr 1920x1080", 0x5c07136a185c7325u},
    {"origin-infinite.mvr 800x600", 0x96bb4b7efa16bf25u},
    {"origin-infinite.mvr 317x203", 0x202df6cc788cd439u},
    {"origin-nan.mvr 1920x1080", 0x5c07136a185c7325u},
    {"origin-nan.mvr 800x600", 0x96bb4b7efa16bf25u},
    {"origin-nan.mvr 317x203", 0x202df6cc788cd439u},
    {"rich.mvt 1920x1080", 0x62ba4028bdf7c48du},
    {"rich.mvt 800x600", 0x2c8258e0f43060a5u},
    {"rich.mvt 317x203", 0x39785b8cd2352768u},
    {"tick-span-nan.mvr 1920x1080", 0x99194702cf3ecbfcu},
    {"tick-span-nan.mvr 800x600", 0x8c11551e56b6bafcu},
    {"tick-span-nan.mvr 317x203", 0x29b645177b1981a8u},
    {"unit-huge.mvr 1920x1080", 0x99194702cf3ecbfcu},
    {"unit-huge.mvr 800x600", 0x8c11551e56b6bafcu},
    {"unit-huge.mvr 317x203", 0x29b645177b1981a8u},
    {"unit-negative-huge-area.mvr 1920x1080", 0x893f4583158090a4u},
    {"unit-negative-huge-area.mvr 800x600", 0x7854e609346bfe3du},
    {"unit-negative-huge-area.mvr 317x203", 0x473f46686c9e03b9u},
    {"unit-negative.mvr 1920x1080", 0x67f35fd2d0984105u},
    {"unit-negative.mvr 800x600", 0x92bc5d6466dcbf0cu},
    {"unit-negative.mvr 317x203", 0x540901a892350a61u},
};
// clang-format on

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
constexpr std::uint64_t ExpectedFontProbe = 0x117c70316ea7918cu;

TEST(RenderIdentityTest, RedrawsGiveThePicturesOfBefore) {
    const bool print = std::getenv("MIVARO_PRINT_RENDER_CHECKSUMS") != nullptr;
    if (print) {
        std::printf("font probe 0x%016" PRIx64 "u\n", FontProbe());
    } else if (FontProbe() != ExpectedFontProbe) {
        GTEST_SKIP() << "this machine draws texts otherwise than the one the table was made on "
                        "(other fonts or Qt)";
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
            if (print) {
                std::printf("    {\"%s\", 0x%016" PRIx64 "u},\n", key.c_str(), checksum);
                std::fflush(stdout);
                continue;
            }
            const auto expected = Expected.find(key);
            ASSERT_NE(expected, Expected.end()) << key;
            EXPECT_EQ(checksum, expected->second) << key;
        }
    }
    if (!print) {
        EXPECT_EQ(documents.size() * std::size(Sizes), Expected.size());
    }
}

} // namespace
} // namespace mivaro
