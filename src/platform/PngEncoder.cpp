#include "platform/PngEncoder.h"

#include <algorithm>
#include <array>
#include <new>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace mivaro {
namespace {

constexpr std::uint32_t RgbMask = 0x00FFFFFFu;

// The distinct colours of a picture, up to 256, with a fast colour-to-index lookup.
class ColourTable {
public:
    static constexpr std::size_t Capacity = 256;

    ColourTable() { colours_.reserve(Capacity); }

    // False when the colour would be the 257th.
    bool add(std::uint32_t rgb) {
        std::size_t slot = slotOf(rgb);
        if (keys_[slot] == keyOf(rgb))
            return true;
        if (colours_.size() == Capacity)
            return false;
        keys_[slot] = keyOf(rgb);
        indices_[slot] = static_cast<std::uint8_t>(colours_.size());
        colours_.push_back(rgb);
        return true;
    }
    // A quick test that nearly always answers from one slot; false may still be a known colour.
    bool known(std::uint32_t rgb) const { return keys_[firstSlot(rgb)] == keyOf(rgb); }
    // The index of a colour that was added.
    std::uint8_t indexOf(std::uint32_t rgb) const {
        std::size_t slot = firstSlot(rgb);
        while (keys_[slot] != keyOf(rgb))
            slot = (slot + 1) % Slots;
        return indices_[slot];
    }
    const std::vector<std::uint32_t>& colours() const { return colours_; }

private:
    // Four times as many slots as colours keeps probe chains short.
    static constexpr std::size_t Slots = 1024;
    // Never 0, which marks an empty slot.
    static std::uint32_t keyOf(std::uint32_t rgb) { return rgb | 0x01000000u; }
    static std::size_t firstSlot(std::uint32_t rgb) { return (keyOf(rgb) * 2654435761u) >> 22; }
    std::size_t slotOf(std::uint32_t rgb) const {
        std::size_t slot = firstSlot(rgb);
        while (keys_[slot] != 0 && keys_[slot] != keyOf(rgb))
            slot = (slot + 1) % Slots;
        return slot;
    }

    std::array<std::uint32_t, Slots> keys_{};
    std::array<std::uint8_t, Slots> indices_{};
    std::vector<std::uint32_t> colours_;
};

bool SameRow(const PixelRows& rows, int y, int previous) {
    const std::uint32_t* row = rows.row(y);
    return previous >= 0 && std::equal(row, row + rows.width, rows.row(previous));
}

// Fills the table with the picture's colours; false when there are more than it holds.
// Every pixel is looked up rather than only where the colour changes: on a busy plot the
// changes are too irregular for branch prediction, and lookups that almost always hit are
// several times faster.
bool CollectColours(const PixelRows& rows, ColourTable& table) {
    for (int y = 0; y < rows.height; ++y) {
        if (SameRow(rows, y, y - 1))
            continue;
        const std::uint32_t* pixel = rows.row(y);
        for (int x = 0; x < rows.width; ++x) {
            const std::uint32_t rgb = pixel[x] & RgbMask;
            if (!table.known(rgb) && !table.add(rgb))
                return false;
        }
    }
    return true;
}

// One row of palette indices, packed `bitDepth` bits each with the leftmost pixel in the high
// bits, as PNG stores them.
void IndexRow(const std::uint32_t* pixel, int width, const ColourTable& table, int bitDepth,
              png_byte* out) {
    const int perByte = 8 / bitDepth;
    for (int x = 0; x < width; x += perByte) {
        unsigned packed = 0;
        for (int k = 0; k < perByte; ++k) {
            packed <<= bitDepth;
            if (x + k < width)
                packed |= table.indexOf(pixel[x + k] & RgbMask);
        }
        *out++ = static_cast<png_byte>(packed);
    }
}

void RgbRow(const std::uint32_t* pixel, int width, png_byte* out) {
    for (int x = 0; x < width; ++x) {
        out[3 * x] = static_cast<png_byte>(pixel[x] >> 16);
        out[3 * x + 1] = static_cast<png_byte>(pixel[x] >> 8);
        out[3 * x + 2] = static_cast<png_byte>(pixel[x]);
    }
}

// The fewest bits per index that hold the palette: smaller rows for zlib to compress.
int PaletteBitDepth(std::size_t colours) {
    if (colours <= 2)
        return 1;
    if (colours <= 4)
        return 2;
    if (colours <= 16)
        return 4;
    return 8;
}

// Errors and warnings are reported by the empty result, never on stderr.
[[noreturn]] void FailSilently(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

void AppendBytes(png_structp png, png_bytep data, std::size_t size) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    bool appended = false;
    try {
        out->append(reinterpret_cast<const char*>(data), size);
        appended = true;
    } catch (const std::bad_alloc&) {
    }
    // Outside the try block: libpng leaves by longjmp, which must not skip a destructor.
    if (!appended)
        png_error(png, "out of memory");
}
void FlushNothing(png_structp) {}

class PngWriteStruct {
public:
    PngWriteStruct()
        : png_(
              png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailSilently, IgnoreWarning)),
          info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {}
    ~PngWriteStruct() { png_destroy_write_struct(&png_, &info_); }
    PngWriteStruct(const PngWriteStruct&) = delete;
    PngWriteStruct& operator=(const PngWriteStruct&) = delete;

    bool valid() const { return info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

struct Compression {
    int filters;
    int level;
    int strategy;
};

// Chosen by measurement on 1920 x 1080 canvases (bench/PngEncoderBenchmark.cpp): speed first,
// with files no larger than Qt's PNG writer made. Palette rows of plots are mostly repeats of
// the row above, which the Up filter turns into zero runs that run-length matching packs well.
// For RGB pictures (photographs, smooth shading, anti-aliased drawings) no faster fixed choice
// kept every sample as small, so they keep libpng's adaptive filters at level 6, as Qt does.
Compression CompressionFor(bool indexed) {
    return indexed ? Compression{PNG_FILTER_UP, 1, Z_RLE}
                   : Compression{PNG_ALL_FILTERS, 6, Z_FILTERED};
}

// libpng reports errors by a longjmp back into this function, so it holds no object with a
// destructor; the caller owns the row buffer and the output.
bool WritePng(png_structp png, png_infop info, const PixelRows& rows, const ColourTable* palette,
              png_byte* rowBuffer, const Compression& compression) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    const auto width = static_cast<png_uint_32>(rows.width);
    const auto height = static_cast<png_uint_32>(rows.height);
    const int bitDepth = palette != nullptr ? PaletteBitDepth(palette->colours().size()) : 8;
    if (palette != nullptr) {
        png_color entries[ColourTable::Capacity];
        const std::vector<std::uint32_t>& colours = palette->colours();
        for (std::size_t i = 0; i < colours.size(); ++i)
            entries[i] = png_color{static_cast<png_byte>(colours[i] >> 16),
                                   static_cast<png_byte>(colours[i] >> 8),
                                   static_cast<png_byte>(colours[i])};
        png_set_IHDR(png, info, width, height, bitDepth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, entries, static_cast<int>(colours.size()));
    } else {
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, compression.filters);
    png_set_compression_level(png, compression.level);
    png_set_compression_strategy(png, compression.strategy);
    png_set_compression_buffer_size(png, 1 << 16);
    png_write_info(png, info);
    for (int y = 0; y < rows.height; ++y) {
        // libpng copies the row it is given, so the buffer still holds the previous row's bytes.
        if (SameRow(rows, y, y - 1)) {
            png_write_row(png, rowBuffer);
            continue;
        }
        if (palette != nullptr)
            IndexRow(rows.row(y), rows.width, *palette, bitDepth, rowBuffer);
        else
            RgbRow(rows.row(y), rows.width, rowBuffer);
        png_write_row(png, rowBuffer);
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::string EncodePng(const PixelRows& rows) {
    if (rows.pixels == nullptr || rows.width <= 0 || rows.height <= 0)
        return {};
    try {
        ColourTable table;
        const bool indexed = CollectColours(rows, table);
        std::vector<png_byte> rowBuffer(static_cast<std::size_t>(rows.width) * (indexed ? 1 : 3));
        std::string bytes;
        PngWriteStruct writer;
        if (!writer.valid())
            return {};
        png_set_write_fn(writer.png(), &bytes, AppendBytes, FlushNothing);
        if (!WritePng(writer.png(), writer.info(), rows, indexed ? &table : nullptr,
                      rowBuffer.data(), CompressionFor(indexed)))
            return {};
        return bytes;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace mivaro
