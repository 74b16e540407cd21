#pragma once

#include "raster/DrawMonitor.h"

#include <optional>
#include <string>
#include <string_view>

class QPainter;
class QRectF;

namespace mivaro {

class FileStore;
struct ApplicationState;
struct Document;

enum class ExportFormat { Png, Bmp, Svg, Pdf };

// The format a file name's extension asks for, in any case; nothing for another extension.
std::optional<ExportFormat> ExportFormatOfPath(std::string_view path);

// The output is the canvas size times a whole scale in this range.
constexpr int LeastExportScale = 1;
constexpr int MostExportScale = 8;
// No side of an exported picture or page may have more pixels than this.
constexpr int LargestExportSide = 16384;

struct ExportRequest {
    ExportFormat format = ExportFormat::Png;
    int canvasWidth = 0;
    int canvasHeight = 0;
    int scale = 1;
    // For PNG and BMP: smooth (antialiased) drawing rather than the exact pixels of the screen.
    // Vector files are always drawn as shapes.
    bool smooth = true;
    // Curves are not joined across their poles, as on the screen when the view setting is on.
    bool breakAtPoles = false;
};

enum class ExportStatus {
    Done,
    Cancelled, // the progress callback said stop
    BadScale,  // outside LeastExportScale to MostExportScale
    TooLarge,  // a side beyond LargestExportSide, or no canvas
    Failed,    // out of memory, or the format could not be written
};

struct ExportResult {
    ExportStatus status = ExportStatus::Failed;
    std::string bytes; // the whole file when Done
};

// The output's pixel size for a request (canvas size times scale), for showing beforehand.
struct ExportSize {
    long long width = 0;
    long long height = 0;
};
ExportSize ExportedSize(const ExportRequest& request);

// Replays the document from a clear canvas, as a Redraw shows it, into the requested file
// format at the requested scale: what was painted on the screen's canvas by hand since is not
// in it. `files` reads picture files (none: pictures are left out). The document and the state
// are copied; the caller's stay as they are.
ExportResult ExportPicture(const Document& document, const ApplicationState& state,
                           const FileStore* files, const ExportRequest& request,
                           const DrawProgress& progress = {});

// The same replay on an active painter (a printer's), fitted into `target` and centred, keeping
// the canvas's aspect ratio. The record is replayed at `scale` times the canvas size, so curves
// stay smooth at the printer's resolution. False when cancelled or out of memory.
bool PaintFitted(QPainter& painter, const QRectF& target, const Document& document,
                 const ApplicationState& state, const FileStore* files, int canvasWidth,
                 int canvasHeight, int scale, const DrawProgress& progress = {},
                 bool breakAtPoles = false);

} // namespace mivaro
