#pragma once

#include <string>
#include <vector>

namespace mivaro {

// The two file types in the freedesktop form: a shared-mime-info package that recognises
// ".mvr" and ".mvt" by name and by their magic, and a desktop entry that opens them with the
// running executable.

inline constexpr const char* DocumentMimeType = "application/x-mivaro-document";
inline constexpr const char* TemplateMimeType = "application/x-mivaro-template";

std::string MimePackageXml();
// `executablePath` and `iconPath` are absolute.
std::string DesktopEntry(const std::string& executablePath, const std::string& iconPath);

struct RegistrationResult {
    int filesWritten = 0; // files whose content changed
    bool databaseUpdated = false;
};

// Writes the package, the desktop entry and the file-type icons under `dataHome` (the user's
// XDG data directory), each only when its content changed, then refreshes the MIME database
// when the package changed and update-mime-database is installed. Never waits more than a few
// seconds for that tool. Failures are silent: registration is a convenience.
RegistrationResult RegisterFileTypes(const std::string& dataHome, const std::string& executablePath,
                                     const std::string& runDirectory);

// True when a MIME database outside the user's own folder (an installed package's, in
// XDG_DATA_DIRS) lists both file types: then the user needs no registration of their own, which
// would shadow the package's. `dataDirectories` are the folders holding mime/types.
bool SystemKnowsFileTypes(const std::vector<std::string>& dataDirectories);
// XDG_DATA_DIRS as Qt reads them, without the user's data home.
std::vector<std::string> SystemDataDirectories();

} // namespace mivaro
