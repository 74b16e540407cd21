/*
 * Draws IMAGE entries by parsing the fields, turning a math place and size into pixels, resolving
 * the file through the picture library and handing its bytes to the canvas. PictureFiles caches
 * file bytes by path for one Draw, including failed reads. The cache stops storing files once the
 * total would pass MostKeptBytes.
 */
#include "render/PictureDrawing.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "document/NumberText.h"
#include "entries/EntrySyntax.h"
#include "platform/FileStore.h"
#include "raster/Canvas.h"
#include "raster/PixelConversion.h"
#include "render/CoordinateMapper.h"
#include "render/EntryDrawContext.h"

#include <cmath>
#include <vector>

namespace mivaro {
namespace {

// A size given in the entry: absent (the picture's own) when it is 0 within the tolerance.
std::optional<int> GivenSize(double size) {
    // The negated test also treats a NaN size as absent.
    if (!(std::abs(size) > Tolerance))
        return std::nullopt;
    return TruncateToPixel(size);
}

} // namespace

// A kept nullopt records a failed or empty read, so such a path is tried only once for the life of
// this object.
const std::string* PictureFiles::bytes(const std::string& path) {
    if (const auto found = kept_.find(path); found != kept_.end())
        return found->second ? &*found->second : nullptr;
    if (!files_)
        return nullptr;
    FileRead file = files_->read(path, MostPictureBytes);
    if (file.status != ReadStatus::Read || file.bytes.empty()) {
        kept_.emplace(path, std::nullopt);
        return nullptr;
    }
    // Past the limit the bytes live only in lastRead_. The pointer returned here is good only
    // until the next read that is not kept.
    if (keptBytes_ + file.bytes.size() > MostKeptBytes) {
        lastRead_ = std::move(file.bytes);
        return &lastRead_;
    }
    keptBytes_ += file.bytes.size();
    // The pointer is into a std::map node, so it stays valid through later insertions for as long
    // as this object lives.
    return &*kept_.emplace(path, std::move(file.bytes)).first->second;
}

void DrawPictureEntry(EntryDrawContext& context, std::string_view arguments) {
    const std::vector<std::string> fields = SplitFields(arguments, ',', 7);
    const DocumentSettings& settings = context.document.settings;
    const double x = LeadingNumber(FieldAt(fields, 2));
    const double y = LeadingNumber(FieldAt(fields, 3));
    const double w = LeadingNumber(FieldAt(fields, 4));
    const double h = LeadingNumber(FieldAt(fields, 5));
    // Only an upper-case "M" means math coordinates here, unlike every other flag.
    const bool math = FieldAt(fields, 1) == "M";
    ScreenPoint place{x, y};
    double width = w;
    double height = h;
    if (math) {
        place = context.mapper.ApplyAxisTransform(
            {context.mapper.MathToScreenX(x), context.mapper.MathToScreenY(y)});
        // In math units the size scales by the unit sizes: w = 2 with a 40 px unit gives 80 px.
        width = w * settings.unitSize[0];
        height = h * settings.unitSize[1];
    }

    const std::string_view colourField = FieldAt(fields, 6);
    std::optional<int> transparent;
    // A colour field of 6 characters or fewer leaves no pixels transparent.
    if (colourField.size() > 6)
        transparent = ColourFromHex(colourField, BlueDigits::Characters6To7);

    const std::optional<std::string> path =
        ResolvePictureFile(FieldAt(fields, 0), context.state.pictureLibrary);
    if (!path)
        return;
    // Without shared PictureFiles, a local one reads through the context's FileStore and is
    // dropped after this entry, so nothing is kept between entries.
    PictureFiles ownFiles(context.files);
    PictureFiles& pictures = context.pictures ? *context.pictures : ownFiles;
    const std::string* bytes = pictures.bytes(*path);
    if (!bytes)
        return;
    context.canvas.picture(*bytes, TruncateToPixel(place.x), TruncateToPixel(place.y),
                           GivenSize(width), GivenSize(height), transparent);
}

} // namespace mivaro
