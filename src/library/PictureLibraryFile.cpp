/*
 * Reads and writes the picture library text file. Bytes from the FileStore are split into lines,
 * paired as name then path, and converted to UTF-8 by the codec. Writing joins the pairs with CR
 * LF and converts them back. ReadPictureLibrary tells a missing file apart from one that cannot be
 * read or converted, so callers know which file must not be written over.
 */
#include "library/PictureLibraryFile.h"

#include <algorithm>
#include <vector>

namespace mivaro {
namespace {

// Lines end at CR LF, and leniently at a lone CR or LF; a line end at the very end of the
// text does not start another line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Text ending in a line end stops the loop. For "a\r\n", start becomes 3, which equals the
        // size, so only "a" is listed.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // CR LF is skipped as one line end, so "a\r\nb" gives two lines rather than three with an
        // empty one.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

// Nothing when the codec cannot convert a text.
std::optional<PictureLibrary> ParseItems(std::string_view encoded, const TextCodec& codec) {
    const std::vector<std::string_view> lines = SplitLines(encoded);
    PictureLibrary library;
    // Lines are taken in pairs. With 3 lines, the third is a name whose path is empty.
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        const std::optional<std::string> name = codec.toUtf8(lines[i]);
        const std::optional<std::string> path =
            i + 1 < lines.size() ? codec.toUtf8(lines[i + 1]) : std::string();
        // One line the codec rejects discards the whole library, not just that item.
        if (!name || !path)
            return std::nullopt;
        library.push_back({*name, *path});
    }
    return library;
}

} // namespace

PictureLibrary ParsePictureLibrary(std::string_view encoded, const TextCodec& codec) {
    // Unlike ReadPictureLibrary, a text that fails to convert is returned here as an empty
    // library, with nothing to tell it apart.
    return ParseItems(encoded, codec).value_or(PictureLibrary());
}

PictureLibraryRead ReadPictureLibrary(const std::string& path, const FileStore& files,
                                      const TextCodec& codec) {
    const FileRead file = files.read(path, MostPictureLibraryBytes);
    if (file.status == ReadStatus::Missing)
        return {{}, PictureLibraryFileStatus::Missing};
    std::optional<PictureLibrary> items;
    // Any read status other than Read leaves items empty, and the file is then reported as
    // Unreadable.
    if (file.status == ReadStatus::Read)
        items = ParseItems(file.bytes, codec);
    if (!items)
        return {{}, PictureLibraryFileStatus::Unreadable};
    return {std::move(*items), PictureLibraryFileStatus::Read};
}

PictureLibrary LoadPictureLibrary(const std::string& path, const FileStore& files,
                                  const TextCodec& codec) {
    return ReadPictureLibrary(path, files, codec).items;
}

std::optional<std::string> SerializePictureLibrary(const PictureLibrary& library,
                                                   const TextCodec& codec) {
    std::string text;
    for (std::size_t i = 0; i < library.size(); ++i) {
        // The separator goes only between items, so the last line has no line end and an empty
        // library gives an empty text.
        if (i > 0)
            text += "\r\n";
        // OneLine turns line breaks into blanks, so each item stays exactly two lines.
        text += OneLine(library[i].name) + "\r\n" + OneLine(library[i].path);
    }
    return codec.fromUtf8(text);
}

bool SavePictureLibrary(const std::string& path, const PictureLibrary& library, FileStore& files,
                        const TextCodec& codec) {
    const std::optional<std::string> bytes = SerializePictureLibrary(library, codec);
    return bytes && files.writeAtomically(path, *bytes);
}

std::string PictureLibraryPath(const std::string& runDirectory) {
    return runDirectory + "/lib/imgbase.dat";
}

} // namespace mivaro
