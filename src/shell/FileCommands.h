#pragma once

#include "export/PictureExport.h"
#include "files/DocumentFile.h"
#include "platform/TranslatableText.h"
#include "shell/RunDirectoryLayout.h"

#include <functional>
#include <string>

namespace mivaro {

class Canvas;

// Filters of the main window's file dialogs ("description|pattern" pairs).
// Interface texts: FileCommands shows them translated.
inline constexpr const char* DocumentOrTemplateFilter =
    QT_TRANSLATE_NOOP("FileCommands", "Mivaro文档（*.mvr）|*.mvr|Mivaro模板文档（*.mvt）|*.mvt");
inline constexpr const char* DocumentFilter =
    QT_TRANSLATE_NOOP("FileCommands", "Mivaro文档（*.mvr）|*.mvr");
inline constexpr const char* TemplateFilter =
    QT_TRANSLATE_NOOP("FileCommands", "Mivaro模板文档（*.mvt）|*.mvt");
inline constexpr const char* PictureFilter =
    QT_TRANSLATE_NOOP("FileCommands", "位图文件（*.bmp）|*.bmp|PNG 图片 (*.png)|*.png|"
                                      "SVG 矢量图 (*.svg)|*.svg|PDF 文档 (*.pdf)|*.pdf");

// The canvas as the bytes of the picture file `path` names: PNG for a ".png" extension (in any
// case), a Windows bitmap otherwise. Empty when the canvas cannot be encoded.
std::string PictureFileBytes(const Canvas& canvas, const std::string& path);

// The commands of the "文件(&F)" menu and the close query. They work on the one document
// through the file context and speak only through its Dialogs, so tests drive them headless.
//
// A Save that the user asked for on the way (the save-first question, the close query) and
// that does not complete cancels what was going on: unsaved work is never dropped after the
// user chose to keep it.
class FileCommands {
public:
    // `refreshWindows` rewrites the tool windows from the document after New and Open.
    FileCommands(DocumentFileContext& context, const Canvas& canvas,
                 std::function<void()> refreshWindows, DataFile normalTemplate);

    void New();
    void Open();
    // True when the document was written.
    bool Save();
    void SaveAs();
    // A template saved over the shipped normal template becomes the user's copy of it, where
    // the program keeps one.
    void SaveAsTemplate();
    void SaveImage();
    // Makes the file bytes of an SVG or PDF for "保存图像"; nothing when cancelled or failed.
    void setVectorPictures(std::function<std::optional<std::string>(ExportFormat)> make) {
        vectorPictures_ = std::move(make);
    }
    // Whether the main window may close now.
    bool CloseQuery();

private:
    // The save-first question of New and Open; false ends the command.
    bool SaveFirst();
    bool OfferToSave(const char* question, const char* caption);
    // An interface text marked for FileCommands, in the interface's language.
    std::string Text(const char* source) const;
    void SetCaption(const std::string& path);
    void Refresh();

    DocumentFileContext& context_;
    const Canvas& canvas_;
    std::function<void()> refreshWindows_;
    DataFile normalTemplate_;
    std::function<std::optional<std::string>(ExportFormat)> vectorPictures_;
};

} // namespace mivaro
