#include "library/FunctionLibraryStartup.h"

#include "library/SqliteFunctionLibrary.h"
#include "platform/Dialogs.h"
#include "platform/TranslatableText.h"

#include <filesystem>
#include <system_error>

namespace mivaro {
namespace {

namespace fs = std::filesystem;

std::string Text(const Dialogs* dialogs, const char* source) {
    return dialogs ? dialogs->translate("FunctionLibraryStartup", source) : source;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Renames the damaged file aside, with SQLite's journal files: a journal left beside a new file
// of the same name would be rolled back into it.
std::optional<std::string> MoveAside(const std::string& path) {
    const std::string aside = DamagedFileName(path);
    std::error_code error;
    fs::rename(path, aside, error);
    if (error)
        return std::nullopt;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (Exists(path + suffix))
            fs::rename(path + suffix, aside + suffix, error);
    return aside;
}

// The record a new library starts with, named in the interface's language. Libraries made
// before keep theirs: they are the user's data.
LibraryFunction Sample(const Dialogs* dialogs) {
    return SampleFunction(Text(dialogs, QT_TRANSLATE_NOOP("FunctionLibraryStartup", "正比例函数")));
}

// A new library at `path`, or the one another instance starting at the same moment made first.
std::unique_ptr<FunctionLibrary> CreateOrTakeNew(const std::string& path, const Dialogs* dialogs) {
    if (auto created = SqliteFunctionLibrary::Create(path, Sample(dialogs)))
        return created;
    if (!Exists(path))
        return nullptr;
    return std::move(SqliteFunctionLibrary::Open(path).library);
}

std::unique_ptr<FunctionLibrary> CreateWithFolder(const std::string& path, const Dialogs* dialogs) {
    std::error_code error;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, error);
    return CreateOrTakeNew(path, dialogs);
}

// The library at `path`, opened or made; null when none can be used there.
std::unique_ptr<FunctionLibrary> PrepareAt(const std::string& path, std::string& note,
                                           const Dialogs* dialogs) {
    SqliteFunctionLibrary::OpenResult opened = SqliteFunctionLibrary::Open(path);
    switch (opened.status) {
    case LibraryFileStatus::Opened:
        return std::move(opened.library);
    case LibraryFileStatus::Missing:
        return CreateWithFolder(path, dialogs);
    case LibraryFileStatus::Damaged: {
        const std::optional<std::string> aside = MoveAside(path);
        if (!aside)
            return nullptr;
        note += FillText(Text(dialogs, QT_TRANSLATE_NOOP("FunctionLibraryStartup",
                                                         "函数库文件 %1 已损坏，已改名为 %2 "
                                                         "保留，并新建了函数库。")),
                         {path, *aside});
        return CreateOrTakeNew(path, dialogs);
    }
    case LibraryFileStatus::Unusable:
        break;
    }
    return nullptr;
}

} // namespace

std::string DamagedFileName(const std::string& path) {
    std::string name = path + ".damaged";
    for (int number = 2; Exists(name); ++number)
        name = path + ".damaged" + std::to_string(number);
    return name;
}

StartedFunctionLibrary StartFunctionLibrary(const std::string& path,
                                            const std::string& fallbackPath,
                                            const Dialogs* dialogs) {
    StartedFunctionLibrary started;
    if ((started.library = PrepareAt(path, started.note, dialogs))) {
        started.path = path;
        return started;
    }
    if ((started.library = PrepareAt(fallbackPath, started.note, dialogs))) {
        started.path = fallbackPath;
        started.note +=
            FillText(Text(dialogs, QT_TRANSLATE_NOOP("FunctionLibraryStartup",
                                                     "无法在 %1 使用函数库，改用 %2。")),
                     {path, fallbackPath});
        return started;
    }
    // An in-memory database fails only when memory runs out.
    started.library = SqliteFunctionLibrary::CreateInMemory(StatementTimeLimit, Sample(dialogs));
    started.note +=
        Text(dialogs, QT_TRANSLATE_NOOP("FunctionLibraryStartup",
                                        "无法建立函数库文件，函数库的修改只保留到程序结束。"));
    return started;
}

} // namespace mivaro
