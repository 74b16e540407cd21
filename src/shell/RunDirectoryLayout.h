#pragma once

#include <functional>
#include <string>

namespace mivaro {

// Files the program finds beside its executable (the run directory).

// "lib/normal.mvt": the settings every new document starts from.
std::string NormalTemplatePath(const std::string& runDirectory);
// "help/index.html": the user guide.
std::string HelpPagePath(const std::string& runDirectory);
// The guide in the interface's language: "help/en/index.html" for an English interface when
// that page is there, else the Chinese "help/index.html".
std::string LocalisedHelpPagePath(const std::string& runDirectory, bool englishInterface,
                                  const std::function<bool(const std::string&)>& fileExists);
// "mivaro.png": the icon of the program and of its two file types.
std::string ApplicationIconPath(const std::string& runDirectory);
// "translations": the compiled interface translations ("mivaro_en.qm") in a data folder.
std::string TranslationsFolder(const std::string& dataFolder);

// Where the program reads its data and where it writes the files a user changes.
struct DataFolders {
    // The run directory: templates, picture library, help, translations.
    std::string runDirectory;
    // Empty: changed files are written in place in the run directory. Otherwise the user's data
    // folder, which holds the user's copies of changed files.
    std::string userDirectory;
};

// A package installs the executables in <prefix>/bin and the run directory as
// <prefix>/share/mivaro, a folder the user cannot write; the build folder and `cmake --install`
// keep the run directory beside the executables. The system form is recognised by a "bin"
// folder without the run directory's lib/ and with ../share/mivaro beside it.
DataFolders DataFoldersFor(const std::string& executableDirectory,
                           const std::string& userDataDirectory);

// One data file the user can change, by its path under the run directory ("lib/imgbase.dat").
struct DataFile {
    std::string shipped; // in the run directory
    // In the user's folder, where every change is written: the copy is taken by the first
    // write. Empty when the shipped file is written in place.
    std::string userCopy;

    // The user's copy once it exists, else the shipped file.
    std::string readPath() const;
};
DataFile DataFileOf(const DataFolders& folders, const std::string& relativePath);

inline constexpr const char* NormalTemplateInRunDirectory = "lib/normal.mvt";
inline constexpr const char* FunctionLibraryInWorkingFolder = "dat/fundb.edb";

// The function library: in a build or a `cmake --install` folder "dat/fundb.edb" in the working
// folder, where the program has always kept it; in the package layout the same path in the
// user's data folder, so that starting the program somewhere makes no folder there.
std::string FunctionLibraryPathOf(const DataFolders& folders);
inline constexpr const char* PictureLibraryInRunDirectory = "lib/imgbase.dat";

} // namespace mivaro
