#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mivaro {

// Read-only rows of raster pixels, each 0x??RRGGBB; the top byte is ignored.
struct PixelRows {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // pixels from the start of one row to the next

    const std::uint32_t* row(int y) const { return pixels + y * stride; }
};

// How the rows are compressed.
enum class PngMethod {
    // One libpng stream with the filters and levels chosen for canvases: the bytes the screen's
    // pictures were always saved as.
    Library,
    // The rows in bands of fixed height, compressed side by side on the processor's cores with
    // one fixed filter at a low level, for large smooth pictures: several times faster, RGB
    // files about a third larger. The bytes do not depend on the number of cores.
    Banded,
};

// The pixels as the bytes of a PNG file, converted row by row without a full-size copy: an
// indexed-colour PNG when they hold at most 256 distinct colours (nearly every plot), 24-bit
// RGB otherwise. Empty when the picture cannot be encoded (no pixels, out of memory).
std::string EncodePng(const PixelRows& rows, PngMethod method = PngMethod::Library);

} // namespace mivaro
