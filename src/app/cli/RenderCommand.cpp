#include "app/cli/CliCommands.h"
#include "app/cli/CliSupport.h"
#include "document/ApplicationState.h"
#include "document/Document.h"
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
namespace {

constexpr const char* RenderUsage =
    "usage: mivaro-cli render [DOCUMENT] [--size WxH] [--picture-library FILE] "
    "[--timeout SECONDS] [--break-at-poles] --out OUT.bmp|OUT.png\n"
    "  IMAGE entries naming \"<name>\" or \"<number>\" take their pictures from the picture\n"
    "  library FILE (lib/imgbase.dat); without --picture-library there is no library and they\n"
    "  draw nothing. A Draw that takes longer than --timeout fails and writes nothing.\n"
    "  With --break-at-poles curves are not joined across their poles.\n";

// The main window's canvas on a 585 x 421 window: the size most pictures were made for.
constexpr int DefaultWidth = 576;
constexpr int DefaultHeight = 344;
constexpr int LargestSide = 16384;

enum class PictureFormat { Bmp, Png };

struct RenderOptions {
    std::string document; // empty: the built-in defaults
    int width = DefaultWidth;
    int height = DefaultHeight;
    std::string output;
    PictureFormat format = PictureFormat::Bmp;
    std::string pictureLibrary; // empty: no library
    std::optional<double> timeoutSeconds;
    bool breakAtPoles = false;
};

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
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value <= 0.0)
        return std::nullopt;
    return value;
}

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

std::optional<PictureFormat> FormatOf(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return std::nullopt;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "bmp")
        return PictureFormat::Bmp;
    if (extension == "png")
        return PictureFormat::Png;
    return std::nullopt;
}

std::optional<RenderOptions> ParseOptions(const Arguments& args) {
    RenderOptions options;
    bool sizeSeen = false;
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
        } else if (!word.empty() && word[0] != '-' && options.document.empty()) {
            options.document = word;
        } else {
            return std::nullopt;
        }
    }
    if (options.output.empty())
        return std::nullopt;
    const auto format = FormatOf(options.output);
    if (!format)
        return std::nullopt;
    options.format = *format;
    return options;
}

// Qt's notes about the environment (a missing runtime directory and the like) say nothing
// about the picture and would break the one line on stderr that a failure gives.
void DropQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

class QtNotesDropped {
public:
    QtNotesDropped() : previous_(qInstallMessageHandler(DropQtNotes)) {}
    ~QtNotesDropped() { qInstallMessageHandler(previous_); }
    QtNotesDropped(const QtNotesDropped&) = delete;
    QtNotesDropped& operator=(const QtNotesDropped&) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace

int RunRender(const Arguments& args, std::ostream&, std::ostream& err) {
    const std::optional<RenderOptions> options = ParseOptions(args);
    if (!options) {
        err << RenderUsage;
        return ExitUsage;
    }

    Document document = DefaultDocument();
    if (!options->document.empty()) {
        std::optional<ParsedDocument> parsed = LoadDocumentFile(options->document, err);
        if (!parsed)
            return ExitFailure;
        document = std::move(parsed->document);
    }

    ApplicationState state;
    if (!options->pictureLibrary.empty()) {
        const std::optional<std::string> bytes =
            ReadInputFile(options->pictureLibrary, err, MostPictureLibraryBytes);
        if (!bytes)
            return ExitFailure;
        state.pictureLibrary = ParsePictureLibrary(*bytes, Gb18030Codec());
    }

    const QtNotesDropped quiet;
    const GuiApplicationScope gui;
    RasterCanvas canvas(options->width, options->height,
                        document.settings.colours[BackgroundColour]);
    const PosixFileStore files;
    Renderer renderer(canvas, document, state, RendererHooks{&files, {}, options->breakAtPoles});

    // The Draw asks every few thousand samples, points or fill spans whether to go on.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool timedOut = false;
    DrawProgress progress;
    if (options->timeoutSeconds) {
        const auto allowed = std::chrono::duration<double>(*options->timeoutSeconds);
        progress = [&timedOut, start, allowed](std::size_t, std::size_t) {
            timedOut = Clock::now() - start > allowed;
            return !timedOut;
        };
    }
    // The canvas is new and clear already: Redraw's clearing would fill it a second time.
    renderer.DrawAll(progress);
    if (timedOut) {
        err << "mivaro-cli: render: the drawing took longer than " << *options->timeoutSeconds
            << " seconds; nothing was written\n";
        return ExitFailure;
    }

    const std::string bytes =
        options->format == PictureFormat::Png ? canvas.pictureAsPng() : canvas.pictureAsBmp();
    if (bytes.empty()) {
        ReportFileError(err, options->output, "cannot encode the picture");
        return ExitFailure;
    }
    return WriteOutputFile(options->output, bytes, err) ? ExitOk : ExitFailure;
}

} // namespace mivaro::cli
