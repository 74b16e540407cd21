#include "platform/PngEncoder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <new>
#include <png.h>
#include <system_error>
#include <thread>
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
bool CollectColours(const PixelRows& rows, ColourTable& table, int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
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

// The banded encoding writes the file itself: libpng keeps one compression stream.

// Bands of at least this many rows, and at most this many bands: enough to keep every core of
// a desktop busy on a large picture, few enough that the seams cost nothing in size.
constexpr int LeastBandRows = 16;
constexpr int MostBands = 8;

struct Band {
    int first = 0;
    int end = 0; // past the last row
    std::string deflated;
    uLong adler = 1; // of the band's filtered bytes
    std::size_t length = 0;
    bool failed = false;
};

// One row as PNG stores it before filtering: palette indices or RGB triples.
class RowBytes {
public:
    RowBytes(const PixelRows& rows, const ColourTable* palette)
        : rows_(rows), palette_(palette),
          bitDepth_(palette ? PaletteBitDepth(palette->colours().size()) : 8),
          size_(palette ? (static_cast<std::size_t>(rows.width) * bitDepth_ + 7) / 8
                        : static_cast<std::size_t>(rows.width) * 3) {}

    std::size_t size() const { return size_; }
    int bitDepth() const { return bitDepth_; }
    void convert(int y, png_byte* out) const {
        if (palette_)
            IndexRow(rows_.row(y), rows_.width, *palette_, bitDepth_, out);
        else
            RgbRow(rows_.row(y), rows_.width, out);
    }

private:
    const PixelRows& rows_;
    const ColourTable* palette_;
    int bitDepth_;
    std::size_t size_;
};

// Filters (Up) and compresses one band as raw deflate data that ends on a byte boundary, so
// the bands' data laid end to end is one stream; only the last band ends it.
void CompressBand(const RowBytes& bytes, const Compression& compression, bool last, Band& band) {
    try {
        std::vector<png_byte> previous(bytes.size(), 0);
        std::vector<png_byte> current(bytes.size());
        std::vector<png_byte> filtered(bytes.size() + 1);
        filtered[0] = 2; // Up
        if (band.first > 0)
            bytes.convert(band.first - 1, previous.data());
        z_stream stream{};
        if (deflateInit2(&stream, compression.level, Z_DEFLATED, -15, 8, compression.strategy) !=
            Z_OK) {
            band.failed = true;
            return;
        }
        std::array<Bytef, 1 << 16> out;
        const auto deflateRow = [&](const png_byte* data, std::size_t size, int flush) {
            stream.next_in = const_cast<Bytef*>(data);
            stream.avail_in = static_cast<uInt>(size);
            do {
                stream.next_out = out.data();
                stream.avail_out = static_cast<uInt>(out.size());
                if (deflate(&stream, flush) == Z_STREAM_ERROR)
                    return false;
                band.deflated.append(reinterpret_cast<const char*>(out.data()),
                                     out.size() - stream.avail_out);
            } while (stream.avail_out == 0);
            return true;
        };
        bool ok = true;
        for (int y = band.first; y < band.end && ok; ++y) {
            bytes.convert(y, current.data());
            for (std::size_t i = 0; i < current.size(); ++i)
                filtered[i + 1] = static_cast<png_byte>(current[i] - previous[i]);
            band.adler = adler32_z(band.adler, filtered.data(), filtered.size());
            band.length += filtered.size();
            ok = deflateRow(filtered.data(), filtered.size(), Z_NO_FLUSH);
            current.swap(previous);
        }
        ok = ok && deflateRow(nullptr, 0, last ? Z_FINISH : Z_SYNC_FLUSH);
        deflateEnd(&stream);
        band.failed = !ok;
    } catch (const std::bad_alloc&) {
        band.failed = true;
    }
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift & 0xFFu));
}

void AppendChunk(std::string& out, const char* type, const char* data, std::size_t size) {
    AppendBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(data, size);
    const uLong crc = crc32_z(0, reinterpret_cast<const Bytef*>(out.data() + start), size + 4);
    AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

std::vector<Band> BandsOf(const PixelRows& rows) {
    const int bandRows = std::max(LeastBandRows, (rows.height + MostBands - 1) / MostBands);
    std::vector<Band> bands;
    for (int first = 0; first < rows.height; first += bandRows)
        bands.push_back(Band{first, std::min(rows.height, first + bandRows), {}, 1, 0, false});
    return bands;
}

// Calls work(k) for every k below `count`, on as many cores as there are (and this thread).
template <typename Work> void OnEveryCore(std::size_t count, const Work& work) {
    std::atomic<std::size_t> next{0};
    const auto take = [&] {
        for (std::size_t k = next++; k < count; k = next++)
            work(k);
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < std::min<std::size_t>(cores, count); ++i) {
        try {
            helpers.emplace_back(take);
        } catch (const std::system_error&) {
            break; // what is left is done here
        }
    }
    take();
    for (std::thread& helper : helpers)
        helper.join();
}

// CollectColours band by band on every core. Each band's colours in the order they first appear
// there, joined band after band, are the picture's in the order they first appear: the palette
// is the one the whole picture would give.
bool CollectColoursBanded(const PixelRows& rows, const std::vector<Band>& bands,
                          ColourTable& table) {
    std::vector<ColourTable> found(bands.size());
    std::vector<char> fits(bands.size(), 0);
    OnEveryCore(bands.size(), [&](std::size_t k) {
        fits[k] = CollectColours(rows, found[k], bands[k].first, bands[k].end);
    });
    for (std::size_t k = 0; k < bands.size(); ++k) {
        if (!fits[k])
            return false;
        for (const std::uint32_t colour : found[k].colours())
            if (!table.add(colour))
                return false;
    }
    return true;
}

std::string EncodeBanded(const PixelRows& rows) {
    std::vector<Band> bands = BandsOf(rows);
    ColourTable table;
    const bool indexed = CollectColoursBanded(rows, bands, table);
    const ColourTable* palette = indexed ? &table : nullptr;
    // As the screen's pictures for palette rows. For RGB rows of smooth plots Up at level 2 was
    // as fast as at level 1 and a twentieth smaller, three times faster than libpng's adaptive
    // filters at level 6, and about a third larger; level 3 saved another tenth for a fifth
    // more time.
    const Compression compression = indexed ? Compression{PNG_FILTER_UP, 1, Z_RLE}
                                            : Compression{PNG_FILTER_UP, 2, Z_DEFAULT_STRATEGY};
    const RowBytes bytes(rows, palette);
    OnEveryCore(bands.size(), [&](std::size_t k) {
        CompressBand(bytes, compression, k + 1 == bands.size(), bands[k]);
    });

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    AppendBigEndian(header, static_cast<std::uint32_t>(rows.width));
    AppendBigEndian(header, static_cast<std::uint32_t>(rows.height));
    header.push_back(static_cast<char>(bytes.bitDepth()));
    header.push_back(palette ? 3 : 2);
    header.append(3, '\0'); // deflate, adaptive filtering, no interlace
    AppendChunk(png, "IHDR", header.data(), header.size());
    if (palette) {
        std::string entries;
        for (const std::uint32_t colour : palette->colours())
            for (int shift = 16; shift >= 0; shift -= 8)
                entries.push_back(static_cast<char>(colour >> shift & 0xFFu));
        AppendChunk(png, "PLTE", entries.data(), entries.size());
    }
    // The zlib wrapper around the bands' deflate data: a header for a 32 KiB window, and the
    // checksum of all the filtered bytes, combined from the bands'.
    std::string data("\x78\x01", 2);
    uLong adler = 1;
    for (const Band& band : bands) {
        if (band.failed)
            return {};
        data += band.deflated;
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
    }
    AppendBigEndian(data, static_cast<std::uint32_t>(adler));
    constexpr std::size_t MostChunkBytes = 1 << 24;
    for (std::size_t at = 0; at < data.size(); at += MostChunkBytes)
        AppendChunk(png, "IDAT", data.data() + at, std::min(MostChunkBytes, data.size() - at));
    AppendChunk(png, "IEND", "", 0);
    return png;
}

} // namespace

std::string EncodePng(const PixelRows& rows, PngMethod method) {
    if (rows.pixels == nullptr || rows.width <= 0 || rows.height <= 0)
        return {};
    try {
        if (method == PngMethod::Banded)
            return EncodeBanded(rows);
        ColourTable table;
        const bool indexed = CollectColours(rows, table, 0, rows.height);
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
