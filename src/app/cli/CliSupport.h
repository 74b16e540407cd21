#pragma once

#include "files/DocumentFormat.h"
#include "platform/FileStore.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace mivaro::cli {

// Reads a document or template file; on failure prints one line naming the file and the
// problem on `err` and returns nothing (the command then exits with ExitFailure).
std::optional<ParsedDocument> LoadDocumentFile(const std::string& path, std::ostream& err);

// Reads a whole file as bytes, with the same error reporting; a file of more than `mostBytes`
// is refused before it is read.
std::optional<std::string> ReadInputFile(const std::string& path, std::ostream& err,
                                         std::uint64_t mostBytes);

// Replaces `path` with `bytes` atomically: no partly written file is ever left behind.
bool WriteOutputFile(const std::string& path, const std::string& bytes, std::ostream& err);

// "mivaro-cli: PATH: PROBLEM"
void ReportFileError(std::ostream& err, const std::string& path, const std::string& problem);

} // namespace mivaro::cli
