/*
 * Implements the render command: parses its options, loads a document or takes the default one,
 * optionally parses a picture library, and draws the picture into an output file. An unscaled,
 * unsmoothed PNG or BMP is drawn straight onto a RasterCanvas by a Renderer and encoded; every
 * other case goes through ExportPicture. Both paths share TimeLimit, whose progress callback stops
 * the Draw once the limit passes, and both report the outcome as an exit code with at most one
 * line on err. Qt's informational messages are silenced while drawing.
 */
#include "app/cli/CliCommands.h"
#include "app/cli/CliSupport.h"
#include "document/ApplicationState.h"
#include "document/Document.h"
#include "export/PictureExport.h"
#include "library/PictureLibraryFile.h"
#include "platform/Gb18030Codec.h"
#include "platform/GuiApplicationScope.h"
#include "platform/PosixFileStore.h"
#include "platform/RasterCanvas.h"
#include "render/Renderer.h"

#include <QtGlobal>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

namespace mivaro::cli {

const char* const RenderUsage =
    "usage: mivaro-cli render [DOCUMENT] [--size WxH] [--picture-library FILE] "
    "[--timeout SECONDS] [--scale N] [--smooth] [--break-at-poles] "
    "--out OUT.bmp|OUT.png|OUT.svg|OUT.pdf\n"
    "  IMAGE entries naming \"<name>\" or \"<number>\" take their pictures from the picture\n"
    "  library FILE (lib/imgbase.dat); without --picture-library there is no library and they\n"
    "  draw nothing. A Draw that takes longer than --timeout fails and writes nothing.\n"
    "  --scale N (1 to 8) multiplies the picture's size, or the SVG and PDF page, by N; above 1\n"
    "  a PNG or BMP is drawn smooth. --smooth draws it smooth at 1 too.\n"
    "  With --break-at-poles curves are not joined across their poles.\n";

namespace {

// The main window's canvas on a 585 x 421 window: the size most pictures were made for.
constexpr int DefaultWidth = 576;
constexpr int DefaultHeight = 344;
// Largest width or height, in pixels, that --size accepts.
constexpr int LargestSide = 16384;

// Every option as given on the command line; ParseOptions leaves these defaults for options not
// given.
struct RenderOptions {
    std::string document; // empty: the built-in defaults
    int width = DefaultWidth;
    int height = DefaultHeight;
    std::string output;
    ExportFormat format = ExportFormat::Bmp;
    int scale = 1;
    bool smooth = false;
    std::string pictureLibrary; // empty: no library
    std::optional<double> timeoutSeconds;
    bool breakAtPoles = false;
};

// Accepts only a whole decimal integer from 1 to LargestSide with nothing after it: '0', '+5',
// '12px' and '16385' all give nullopt.
std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > LargestSide)
        return std::nullopt;
    return value;
}

// A positive number of seconds, such as 10 or 0.5.
std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0.0;
    // Fixed format takes no exponent, so '1e3' stops after '1' and is refused by the end check.
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value <= 0.0)
        return std::nullopt;
    return value;
}

// Splits at the first lowercase 'x': '800x600' sets 800 by 600, while '800X600' or '800x' fails
// and leaves options unchanged, because both sides are checked before either is stored.
bool ParseSize(const std::string& text, RenderOptions& options) {
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos)
        return false;
    const auto width = ParseSide(std::string_view(text).substr(0, cross));
    const auto height = ParseSide(std::string_view(text).substr(cross + 1));
    if (!width || !height)
        return false;
    options.width = *width;
    options.height = *height;
    return true;
}

// The same whole-text rule as ParseSide, within LeastExportScale to MostExportScale.
std::optional<int> ParseScale(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < LeastExportScale ||
        value > MostExportScale)
        return std::nullopt;
    return value;
}

std::optional<RenderOptions> ParseOptions(const Arguments& args) {
    RenderOptions options;
    bool sizeSeen = false;
    bool scaleSeen = false;
    // Each option is taken at most once: a repeated option, a missing value, a second document or
    // any unlisted word starting with '-' reaches the final branch and fails the whole parse.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool hasValue = i + 1 < args.size();
        if (word == "--out" && hasValue && options.output.empty()) {
            options.output = args[++i];
        } else if (word == "--size" && hasValue && !sizeSeen) {
            sizeSeen = true;
            if (!ParseSize(args[++i], options))
                return std::nullopt;
        } else if (word == "--picture-library" && hasValue && options.pictureLibrary.empty() &&
                   !args[i + 1].empty()) {
            options.pictureLibrary = args[++i];
        } else if (word == "--timeout" && hasValue && !options.timeoutSeconds) {
            options.timeoutSeconds = ParseSeconds(args[++i]);
            if (!options.timeoutSeconds)
                return std::nullopt;
        } else if (word == "--break-at-poles" && !options.breakAtPoles) {
            options.breakAtPoles = true;
        } else if (word == "--scale" && hasValue && !scaleSeen) {
            scaleSeen = true;
            const std::optional<int> scale = ParseScale(args[++i]);
            if (!scale)
                return std::nullopt;
            options.scale = *scale;
        } else if (word == "--smooth" && !options.smooth) {
            options.smooth = true;
        } else if (!word.empty() && word[0] != '-' && options.document.empty()) {
            options.document = word;
        } else {
            return std::nullopt;
        }
    }
    // --out is required, and its path must name a format that ExportFormatOfPath knows.
    if (options.output.empty())
        return std::nullopt;
    const auto format = ExportFormatOfPath(options.output);
    if (!format)
        return std::nullopt;
    options.format = *format;
    return options;
}

// Qt's notes about the environment (a missing runtime directory and the like) say nothing
// about the picture and would break the one line on stderr that a failure gives.
void DropQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only critical and fatal messages reach stderr, in Qt's own format; all others are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Installs DropQtNotes for its lifetime and puts back the handler that was there before; it cannot
// be copied, so the old handler is restored exactly once.
class QtNotesDropped {
public:
    QtNotesDropped() : previous_(qInstallMessageHandler(DropQtNotes)) {}
    ~QtNotesDropped() { qInstallMessageHandler(previous_); }
    QtNotesDropped(const QtNotesDropped&) = delete;
    QtNotesDropped& operator=(const QtNotesDropped&) = delete;

private:
    QtMessageHandler previous_;
};

// Asks whether the Draw may go on; always yes without a time limit.
DrawProgress TimeLimit(const RenderOptions& options, bool& timedOut) {
    // An empty DrawProgress places no limit on the Draw.
    if (!options.timeoutSeconds)
        return {};
    using Clock = std::chrono::steady_clock;
    // The clock starts when TimeLimit is called, which is why it is called in the argument list of
    // the Draw it times.
    const Clock::time_point start = Clock::now();
    const auto allowed = std::chrono::duration<double>(*options.timeoutSeconds);
    // The callback keeps a reference to timedOut, which must outlive the Draw; on every call it
    // records whether the time has run out and answers false to stop.
    return [&timedOut, start, allowed](std::size_t, std::size_t) {
        timedOut = Clock::now() - start > allowed;
        return !timedOut;
    };
}

// Expects timeoutSeconds to hold a value.
void ReportTimeout(const RenderOptions& options, std::ostream& err) {
    err << "mivaro-cli: render: the drawing took longer than " << *options.timeoutSeconds
        << " seconds; nothing was written\n";
}

// A scaled, smooth or vector picture: a replay through the painter canvas.
int ExportToFile(const RenderOptions& options, const Document& document,
                 const ApplicationState& state, std::ostream& err) {
    const PosixFileStore files;
    bool timedOut = false;
    const ExportRequest request{options.format, options.width, options.height,
                                options.scale,  true,          options.breakAtPoles};
    const ExportResult result =
        ExportPicture(document, state, &files, request, TimeLimit(options, timedOut));
    // Done writes the bytes; Cancelled is reported as a timeout; Failed, and any status not
    // listed, ends in the general error after the switch.
    switch (result.status) {
    case ExportStatus::Done:
        return WriteOutputFile(options.output, result.bytes, err) ? ExitOk : ExitFailure;
    case ExportStatus::Cancelled:
        ReportTimeout(options, err);
        return ExitFailure;
    case ExportStatus::BadScale:
        err << RenderUsage;
        return ExitUsage;
    case ExportStatus::TooLarge:
        ReportFileError(err, options.output,
                        "the picture would be larger than " + std::to_string(LargestExportSide) +
                            " pixels on a side");
        return ExitFailure;
    case ExportStatus::Failed:
        break;
    }
    ReportFileError(err, options.output, "cannot make the picture");
    return ExitFailure;
}

} // namespace

int RunRender(const Arguments& args, std::ostream&, std::ostream& err) {
    const std::optional<RenderOptions> options = ParseOptions(args);
    if (!options) {
        err << RenderUsage;
        return ExitUsage;
    }

    // Without a document argument, the built-in default document is drawn.
    Document document = DefaultDocument();
    if (!options->document.empty()) {
        std::optional<ParsedDocument> parsed = LoadDocumentFile(options->document, err);
        if (!parsed)
            return ExitFailure;
        document = std::move(parsed->document);
    }

    ApplicationState state;
    if (!options->pictureLibrary.empty()) {
        // The library is read with a size cap and decoded with the GB18030 codec; a read failure
        // stops before anything is drawn.
        const std::optional<std::string> bytes =
            ReadInputFile(options->pictureLibrary, err, MostPictureLibraryBytes);
        if (!bytes)
            return ExitFailure;
        state.pictureLibrary = ParsePictureLibrary(*bytes, Gb18030Codec());
    }

    // Made before the GUI scope so Qt's start-up notes are already dropped, and destroyed after it
    // because locals go in reverse order.
    const QtNotesDropped quiet;
    const GuiApplicationScope gui;
    // Only an unscaled, unsmoothed PNG or BMP is drawn directly at the requested size; scaled,
    // smooth, SVG and PDF output go through ExportToFile.
    const bool exactPicture =
        (options->format == ExportFormat::Png || options->format == ExportFormat::Bmp) &&
        options->scale == 1 && !options->smooth;
    if (!exactPicture)
        return ExportToFile(*options, document, state, err);
    // The canvas starts filled with the document's background colour.
    RasterCanvas canvas(options->width, options->height,
                        document.settings.colours[BackgroundColour]);
    const PosixFileStore files;
    Renderer renderer(canvas, document, state, RendererHooks{&files, {}, options->breakAtPoles});

    // The Draw asks every few thousand samples, points or fill spans whether to go on.
    bool timedOut = false;
    // The canvas is new and clear already: Redraw's clearing would fill it a second time.
    renderer.DrawAll(TimeLimit(*options, timedOut));
    if (timedOut) {
        ReportTimeout(*options, err);
        return ExitFailure;
    }

    // An empty encoding counts as a failure, and nothing is written.
    const std::string bytes =
        options->format == ExportFormat::Png ? canvas.pictureAsPng() : canvas.pictureAsBmp();
    if (bytes.empty()) {
        ReportFileError(err, options->output, "cannot encode the picture");
        return ExitFailure;
    }
    return WriteOutputFile(options->output, bytes, err) ? ExitOk : ExitFailure;
}

} // namespace mivaro::cli
