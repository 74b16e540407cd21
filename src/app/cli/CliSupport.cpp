/*
 * Shared helpers of the commands: number and NAME=VALUE words, and the reading and writing of
 * files through PosixFileStore, each failure reported as one "mivaro-cli: PATH: PROBLEM" line on
 * err. LoadDocumentFile builds on ReadInputFile and gives each parse status its own message.
 */
#include "app/cli/CliSupport.h"

#include "document/NumberText.h"
#include "platform/Gb18030Codec.h"
#include "platform/PosixFileStore.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace mivaro::cli {

std::optional<double> NumberWord(std::string_view word) {
    // A leading blank is refused outright and trailing text by requiring the number to span the
    // whole word, so "1.5" passes but " 1.5" and "1.5x" do not.
    if (word.empty() || word.front() == ' ' || word.front() == '\t' ||
        LeadingNumberLength(word) != word.size())
        return std::nullopt;
    return LeadingNumber(word);
}

std::optional<Variable> VariableDefinition(std::string_view definition) {
    // Splits at the first '=': "a=2" gives a with 2, "a=b=2" fails because "b=2" is no number, and
    // "=2" gives an empty name that callers must refuse.
    const std::size_t equals = definition.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::optional<double> value = NumberWord(definition.substr(equals + 1));
    if (!value)
        return std::nullopt;
    return Variable{std::string(definition.substr(0, equals)), *value};
}

void ReportFileError(std::ostream& err, const std::string& path, const std::string& problem) {
    err << "mivaro-cli: " << path << ": " << problem << '\n';
}

std::optional<std::string> ReadInputFile(const std::string& path, std::ostream& err,
                                         std::uint64_t mostBytes) {
    // errno is cleared so the message reports only an error set by this read; a failure that sets
    // none is worded as not a regular file.
    errno = 0;
    FileRead file = PosixFileStore().read(path, mostBytes);
    switch (file.status) {
    case ReadStatus::Read:
        return std::move(file.bytes);
    case ReadStatus::TooLarge:
        ReportFileError(err, path,
                        "cannot read the file: larger than " + std::to_string(mostBytes >> 20) +
                            " MiB");
        return std::nullopt;
    case ReadStatus::Missing:
    case ReadStatus::Unreadable:
        break;
    }
    ReportFileError(err, path,
                    errno != 0 ? std::string("cannot read the file: ") + std::strerror(errno)
                               : "cannot read the file: not a regular file");
    return std::nullopt;
}

std::optional<ParsedDocument> LoadDocumentFile(const std::string& path, std::ostream& err) {
    const std::optional<std::string> bytes = ReadInputFile(path, err, MostDocumentBytes);
    if (!bytes)
        return std::nullopt;
    ParsedDocument parsed = ParseDocumentBytes(*bytes, Gb18030Codec());
    switch (parsed.status) {
    case ParseStatus::Ok:
        return parsed;
    case ParseStatus::BadMagic:
        ReportFileError(err, path, "not a Mivaro document or template (no \"MVR\" magic)");
        return std::nullopt;
    case ParseStatus::Malformed:
        ReportFileError(err, path, "malformed document: it ends early or holds impossible counts");
        return std::nullopt;
    case ParseStatus::Unconvertible:
        ReportFileError(err, path,
                        "cannot read the file: its texts cannot be converted from GB18030");
        return std::nullopt;
    }
    // Reached only by a status value outside the listed cases.
    return std::nullopt;
}

bool WriteOutputFile(const std::string& path, const std::string& bytes, std::ostream& err) {
    errno = 0;
    if (PosixFileStore().writeAtomically(path, bytes))
        return true;
    ReportFileError(err, path,
                    errno != 0 ? std::string("cannot write the file: ") + std::strerror(errno)
                               : "cannot write the file");
    return false;
}

} // namespace mivaro::cli
