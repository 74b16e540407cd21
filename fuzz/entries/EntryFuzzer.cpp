// Draws arbitrary entry texts on a small in-memory canvas. The first byte chooses the entry type
// (its two low bits: function, figure, parametric, text), an axis rotation (bit 2) or skew
// (bit 3), whether the canvas shows its raster to the flood fill (bit 4) and odd unit sizes
// (bit 5); every following line is one entry of that type. Nothing may go undefined, and no
// coordinate beyond the guard box may reach the canvas's lines, rectangles and polygons.
#include "document/ApplicationState.h"
#include "document/Document.h"
#include "raster/MemoryCanvas.h"
#include "raster/SegmentClipping.h"
#include "render/NoPictureFiles.h"
#include "render/Renderer.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr int Width = 64;
constexpr int Height = 48;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t flags = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    mivaro::Document document = mivaro::DefaultDocument();
    if (flags & 4)
        document.settings.axisAngle = {30.0, 30.0};
    if (flags & 8)
        document.settings.axisAngle = {0.0, 30.0};
    if (flags & 32)
        document.settings.unitSize = {0, -20};
    const auto type = static_cast<mivaro::EntryType>((flags & 3) + 1);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        mivaro::DrawEntry entry;
        entry.expression = std::string(text.substr(start, end - start));
        entry.type = type;
        document.record.append(entry);
        start = end + 1;
    }

    mivaro::ApplicationState state;
    state.pictureLibrary = {{"sun", "sun.png"}, {"moon", ""}};
    const mivaro::testing::NoPictureFiles files;
    mivaro::test::MemoryCanvas canvas(Width, Height, (flags & 16) != 0);
    mivaro::Renderer renderer(canvas, document, state, mivaro::RendererHooks{&files, {}});
    // Keeps every input quick: huge parameter ranges and fills are cut short.
    int asked = 0;
    renderer.Redraw([&](std::size_t, std::size_t) { return ++asked < 64; });

    if (canvas.farthest > static_cast<long long>(mivaro::GuardBox::Reach) + Width + Height)
        std::abort();
    return 0;
}
