/*
 * Carries out the file menu commands on the one document through the DocumentFileContext they
 * share. The current file name and the modified flag live in `context_.state`, and every question
 * to the user goes through `context_.dialogs`. New, Open and CloseQuery first call OfferToSave,
 * which can call Save; when that save does not complete, the command stops. SaveImage writes the
 * canvas as PNG or BMP, or passes SVG and PDF to a callback when one has been set.
 */
#include "shell/FileCommands.h"

#include "raster/Canvas.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace mivaro {

// The extension is lowercased first, so "a.PNG" and "a.Png" both give PNG; any other extension, or
// none at all, gives a bitmap.
std::string PictureFileBytes(const Canvas& canvas, const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" ? canvas.pictureAsPng() : canvas.pictureAsBmp();
}

FileCommands::FileCommands(DocumentFileContext& context, const Canvas& canvas,
                           std::function<void()> refreshWindows, DataFile normalTemplate)
    : context_(context), canvas_(canvas), refreshWindows_(std::move(refreshWindows)),
      normalTemplate_(std::move(normalTemplate)) {}

// Does nothing when the context has no caption callback.
void FileCommands::SetCaption(const std::string& path) {
    if (context_.setCaption)
        context_.setCaption(MainWindowTitle(path).render(context_.translate));
}

void FileCommands::Refresh() {
    if (refreshWindows_)
        refreshWindows_();
}

bool FileCommands::SaveFirst() {
    return OfferToSave(QT_TRANSLATE_NOOP("FileCommands", "是否保存先前的文件？"),
                       QT_TRANSLATE_NOOP("FileCommands", "询问"));
}

std::string FileCommands::Text(const char* source) const {
    return context_.dialogs.translate("FileCommands", source);
}

// Yes saves and goes on only when the save completed, so work the user asked to keep is never
// dropped; No goes on; Cancel stops.
bool FileCommands::OfferToSave(const char* question, const char* caption) {
    // An unmodified document goes on without asking.
    if (!context_.state.documentModified)
        return true;
    switch (context_.dialogs.showMessage(Text(question), Text(caption), MessageButtons::YesNoCancel,
                                         MessageIcon::Information)) {
    case MessageResult::Yes:
        // The answer is Save's result, so a cancelled file dialog or a failed write stops the
        // command that asked.
        return Save();
    case MessageResult::No:
        return true;
    default:
        return false;
    }
}

void FileCommands::New() {
    if (!SaveFirst())
        return;
    // Starts the new document from the normal template's file, then clears the file name so that
    // the first Save asks for a name.
    ReadDocument(context_, normalTemplate_.readPath(), false);
    Refresh();
    context_.state.currentFileName.clear();
    SetCaption({});
    // Cleared last, so the freshly read document counts as unchanged.
    context_.state.documentModified = false;
}

void FileCommands::Open() {
    if (!SaveFirst())
        return;
    const std::optional<std::string> path =
        context_.dialogs.openFileName(Text(DocumentOrTemplateFilter));
    if (!path)
        return;
    // With this outcome the document keeps no file name, so a later Save asks where to write it.
    if (ReadDocument(context_, *path, true) == ReadOutcome::ReadNameNotAdopted) {
        context_.state.currentFileName.clear();
        SetCaption({});
    }
    Refresh();
    context_.state.documentModified = false;
}

bool FileCommands::Save() {
    // The name chosen here is kept even when the write that follows fails.
    if (context_.state.currentFileName.empty()) {
        const std::optional<std::string> path =
            context_.dialogs.saveFileName(Text(DocumentFilter), "mvr");
        if (!path)
            return false;
        context_.state.currentFileName = *path;
    }
    if (!WriteDocument(context_, context_.state.currentFileName, DocumentKind::Document))
        return false;
    SetCaption(context_.state.currentFileName);
    context_.state.documentModified = false;
    return true;
}

// Unlike Save, the path is adopted only after the write has succeeded.
void FileCommands::SaveAs() {
    const std::optional<std::string> path =
        context_.dialogs.saveFileName(Text(DocumentFilter), "mvr");
    if (!path || !WriteDocument(context_, *path, DocumentKind::Document))
        return;
    context_.state.currentFileName = *path;
    SetCaption(*path);
    context_.state.documentModified = false;
}

void FileCommands::SaveAsTemplate() {
    std::optional<std::string> path = context_.dialogs.saveFileName(Text(TemplateFilter), "mvt");
    if (!path)
        return;
    std::error_code error;
    // With an error_code, equivalent returns false when either path cannot be checked, so a path
    // that does not exist yet is never redirected.
    if (!normalTemplate_.userCopy.empty() &&
        std::filesystem::equivalent(*path, normalTemplate_.shipped, error)) {
        path = normalTemplate_.userCopy;
        // A failure to create the folder is ignored; WriteDocument then tries the path anyway.
        std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), error);
    }
    // Saving a template leaves the current file name and the modified flag as they were.
    WriteDocument(context_, *path, DocumentKind::Template);
}

void FileCommands::SaveImage() {
    const std::optional<std::string> path =
        context_.dialogs.saveFileName(Text(PictureFilter), "bmp");
    if (!path)
        return;
    const std::optional<ExportFormat> format = ExportFormatOfPath(*path);
    // SVG and PDF go to the callback only when one has been set; a callback result of nothing
    // means nothing is written.
    if ((format == ExportFormat::Svg || format == ExportFormat::Pdf) && vectorPictures_) {
        if (const std::optional<std::string> bytes = vectorPictures_(*format))
            context_.files.writeAtomically(*path, *bytes);
        return;
    }
    // An empty encoding is a failed one: it must not replace a picture with nothing.
    const std::string bytes = PictureFileBytes(canvas_, *path);
    if (!bytes.empty())
        context_.files.writeAtomically(*path, bytes);
}

// True lets the window close; Cancel, or a save that does not complete, keeps it open.
bool FileCommands::CloseQuery() {
    return OfferToSave(QT_TRANSLATE_NOOP("FileCommands", "文件尚未保存，是否保存？"),
                       QT_TRANSLATE_NOOP("FileCommands", "提示："));
}

} // namespace mivaro
