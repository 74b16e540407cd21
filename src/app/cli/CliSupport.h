#pragma once

#include "document/Variable.h"
#include "files/DocumentFormat.h"
#include "platform/FileStore.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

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

// A whole word in the program's number syntax (LeadingNumber reads all of it), blanks aside.
std::optional<double> NumberWord(std::string_view word);

// "NAME=VALUE" of --var, VALUE a number word; nothing when it is not of that form.
std::optional<Variable> VariableDefinition(std::string_view definition);

// "mivaro-cli: PATH: PROBLEM"
void ReportFileError(std::ostream& err, const std::string& path, const std::string& problem);

} // namespace mivaro::cli
