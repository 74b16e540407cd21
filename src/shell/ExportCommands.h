#pragma once

#include "export/PictureExport.h"

#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace mivaro {

class Canvas;
class Dialogs;
class DrawController;
class FileStore;
class ModalHost;
struct ApplicationState;
struct Document;

// "导出图像" and "打印" of the "文件(&F)" menu, and the vector formats of "保存图像": replays of
// the document through the painter canvas, run by the DrawController so that Esc cancels them.
class ExportCommands {
public:
    ExportCommands(Document& document, ApplicationState& state, FileStore& files, Dialogs& dialogs,
                   ModalHost& modal, const Canvas& canvas, DrawController& draws);

    void ExportImage();
    void Print();
    // The file bytes of the document at 1x in a vector format, for "保存图像"; nothing when
    // cancelled or failed (the user has been told).
    std::optional<std::string> VectorFileBytes(ExportFormat format);
    // The view setting "在间断处断开曲线", which exports and prints follow like the screen.
    void setBreakAtPoles(bool on) { breakAtPoles_ = on; }

private:
    std::optional<std::string> Export(ExportRequest request);
    void Refuse(const QString& text);

    Document& document_;
    ApplicationState& state_;
    FileStore& files_;
    Dialogs& dialogs_;
    ModalHost& modal_;
    const Canvas& canvas_;
    DrawController& draws_;
    bool breakAtPoles_ = false;
};

} // namespace mivaro
