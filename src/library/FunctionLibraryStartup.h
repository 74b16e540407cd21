#pragma once

#include "library/FunctionLibrary.h"

#include <memory>
#include <string>

namespace mivaro {

class Dialogs;

// The function library the program works with for its whole run.
struct StartedFunctionLibrary {
    std::unique_ptr<FunctionLibrary> library; // never null
    std::string path; // the file in use; empty when the library lives in memory only
    std::string note; // for the status bar; empty when the usual file was opened or created
};

// The start-up check: opens the library file at `path`, or creates it (and its folder) with the
// sample record. A damaged file is renamed aside, never overwritten, and a new one is made. When
// no library can be used at `path` (a read-only folder), the same at `fallbackPath`; when not
// there either, a library in memory, so that the windows still work. The note, and the name
// of a new library's sample, are in the language of `dialogs` (Chinese without).
StartedFunctionLibrary StartFunctionLibrary(const std::string& path,
                                            const std::string& fallbackPath,
                                            const Dialogs* dialogs = nullptr);

// Where a damaged file at `path` is kept: path + ".damaged", numbered from 2 when taken.
std::string DamagedFileName(const std::string& path);

} // namespace mivaro
