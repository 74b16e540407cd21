#pragma once

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "document/UiText.h"
#include "files/DocumentFormat.h"
#include "platform/Dialogs.h"
#include "platform/FileStore.h"
#include "platform/TextCodec.h"

#include <functional>
#include <string>

namespace mivaro {

// What reading and writing document files works on and speaks through.
struct DocumentFileContext {
    Document& document;
    ApplicationState& state;
    Dialogs& dialogs;
    FileStore& files;
    const TextCodec& codec;
    std::function<void(const std::string&)> setCaption; // the main window's caption
    // Words the messages and the caption in the interface's language; null keeps the Chinese.
    UiTranslator translate = nullptr;
};

enum class ReadOutcome {
    NotRead,           // a message was shown; the document is unchanged
    ReadNameAdopted,   // the document holds the file and is named after it
    ReadNameNotAdopted // the document holds the file but keeps its previous name
};

// "MivaroIV - " + path, or "MivaroIV - 未命名" for an empty path.
UiText MainWindowTitle(const std::string& path);

// Replaces the document with the file's content. A template asks whether to work on it when
// `askTemplateQuestion`; otherwise it is read as the base of an untitled document. A file that
// cannot be read or parsed leaves the document exactly as it was.
ReadOutcome ReadDocument(DocumentFileContext& context, const std::string& path,
                         bool askTemplateQuestion);

// Writes the whole document; the old file stays intact unless every byte was written.
// Shows "文件保存失败！" and returns false on failure.
bool WriteDocument(DocumentFileContext& context, const std::string& path, DocumentKind kind);

} // namespace mivaro
