/*
 * Builds the paths of the files the program keeps in its run directory and decides where data is
 * read and where changed files go. DataFoldersFor tells a package layout from a build layout, and
 * DataFileOf and FunctionLibraryPathOf then put paths under the folders it chose.
 */
#include "shell/RunDirectoryLayout.h"

#include <filesystem>
#include <system_error>

namespace mivaro {

std::string NormalTemplatePath(const std::string& runDirectory) {
    return runDirectory + "/" + NormalTemplateInRunDirectory;
}

std::string HelpPagePath(const std::string& runDirectory) {
    return runDirectory + "/help/index.html";
}

std::string LocalisedHelpPagePath(const std::string& runDirectory, bool englishInterface,
                                  const std::function<bool(const std::string&)>& fileExists) {
    // `fileExists` is supplied by the caller, so this check does no file system access of its own.
    if (englishInterface) {
        std::string english = runDirectory + "/help/en/index.html";
        if (fileExists(english))
            return english;
    }
    return HelpPagePath(runDirectory);
}

std::string ApplicationIconPath(const std::string& runDirectory) {
    return runDirectory + "/mivaro.png";
}

DataFolders DataFoldersFor(const std::string& executableDirectory,
                           const std::string& userDataDirectory) {
    namespace fs = std::filesystem;
    const fs::path executables(executableDirectory);
    const fs::path shared = executables.parent_path() / "share" / "mivaro";
    std::error_code error;
    // For example "/usr/bin" with no "/usr/bin/lib" and with a "/usr/share/mivaro" folder gives
    // {"/usr/share/mivaro", userDataDirectory}. A filesystem error counts as the path being
    // absent.
    if (executables.filename() == "bin" && !fs::exists(executables / "lib", error) &&
        fs::is_directory(shared, error))
        return {shared.string(), userDataDirectory};
    // Any other layout gets an empty user folder, so changes are written in place.
    return {executableDirectory, {}};
}

std::string DataFile::readPath() const {
    std::error_code error;
    // An empty `userCopy` means the file is written in place, so the shipped path is read.
    if (!userCopy.empty() && std::filesystem::exists(userCopy, error))
        return userCopy;
    return shipped;
}

DataFile DataFileOf(const DataFolders& folders, const std::string& relativePath) {
    // For example {"/r", "/u"} and "lib/imgbase.dat" give "/r/lib/imgbase.dat" and
    // "/u/lib/imgbase.dat".
    return {folders.runDirectory + "/" + relativePath,
            folders.userDirectory.empty() ? std::string()
                                          : folders.userDirectory + "/" + relativePath};
}

std::string FunctionLibraryPathOf(const DataFolders& folders) {
    // A relative path, so it resolves against the working folder.
    if (folders.userDirectory.empty())
        return FunctionLibraryInWorkingFolder;
    return folders.userDirectory + "/" + FunctionLibraryInWorkingFolder;
}

std::string TranslationsFolder(const std::string& dataFolder) {
    return dataFolder + "/translations";
}

} // namespace mivaro
