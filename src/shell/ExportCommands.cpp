/*
 * Runs image export and printing as replays under the DrawController, so Esc cancels them and
 * other input is held back. Export stamps the current break-at-poles setting on each request and
 * runs ExportPicture inside RunReplay. It turns each failure status into a warning and returns
 * bytes only on success. ExportImage collects choices and a path, then writes the bytes
 * atomically. Print fits the canvas to the page and replays it through PaintFitted.
 */
#include "shell/ExportCommands.h"

#include "platform/Dialogs.h"
#include "platform/FileStore.h"
#include "platform/ModalHost.h"
#include "raster/Canvas.h"
#include "shell/DrawController.h"
#include "shell/ExportDialog.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace mivaro {
namespace {} // namespace

ExportCommands::ExportCommands(Document& document, ApplicationState& state, FileStore& files,
                               Dialogs& dialogs, ModalHost& modal, const Canvas& canvas,
                               DrawController& draws)
    : document_(document), state_(state), files_(files), dialogs_(dialogs), modal_(modal),
      canvas_(canvas), draws_(draws) {}

void ExportCommands::Refuse(const QString& text) {
    dialogs_.showMessage(text.toStdString(),
                         QCoreApplication::translate("ExportCommands", "提示").toStdString(),
                         MessageButtons::Ok, MessageIcon::Warning);
}

std::optional<std::string> ExportCommands::Export(ExportRequest request) {
    // The request's own value is always overwritten, so callers need not set it.
    request.breakAtPoles = breakAtPoles_;
    ExportResult result;
    const bool completed = draws_.RunReplay([&](const DrawProgress& progress) {
        result = ExportPicture(document_, state_, &files_, request, progress);
    });
    // A cancel ends quietly with no message, whether RunReplay saw it or ExportPicture reported
    // it.
    if (!completed || result.status == ExportStatus::Cancelled)
        return std::nullopt;
    switch (result.status) {
    case ExportStatus::Done:
        // Moving out of the local result avoids copying the encoded bytes.
        return std::move(result.bytes);
    case ExportStatus::BadScale:
        Refuse(QCoreApplication::translate("ExportCommands", "缩放倍数须在 %1 到 %2 之间。")
                   .arg(LeastExportScale)
                   .arg(MostExportScale));
        break;
    case ExportStatus::TooLarge:
        Refuse(QCoreApplication::translate("ExportCommands", "图像每边不能超过 %1 像素。")
                   .arg(LargestExportSide));
        break;
    // Any status not handled above gets the same general message.
    default:
        Refuse(QCoreApplication::translate("ExportCommands",
                                           "无法生成图像：内存不足或格式无法写出。"));
        break;
    }
    return std::nullopt;
}

std::optional<std::string> ExportCommands::VectorFileBytes(ExportFormat format) {
    // Uses the canvas's own size at scale 1, with the flag that ExportImage passes for smoothing
    // set to true.
    return Export({format, canvas_.width(), canvas_.height(), 1, true});
}

void ExportCommands::ExportImage() {
    ExportDialog dialog(LoadExportChoices(), canvas_.width(), canvas_.height(),
                        modal_.mainWindow());
    if (modal_.runModal(dialog) != QDialog::Accepted)
        return;
    const ExportChoices choices = dialog.choices();
    // The choices are stored before they are checked, so a refused choice is still offered the
    // next time.
    StoreExportChoices(choices);
    // The check comes before the file name is asked for, so a refused export never opens the save
    // dialog.
    if (const QString refusal = choices.refusal(canvas_.width(), canvas_.height());
        !refusal.isEmpty()) {
        Refuse(refusal);
        return;
    }
    const std::optional<std::string> path =
        dialogs_.saveFileName(choices.fileFilter(), choices.extension());
    if (!path)
        return;
    const std::optional<std::string> bytes =
        Export({choices.format, canvas_.width(), canvas_.height(), choices.scale,
                choices.smooth || !choices.smoothApplies()});
    // A failed write leaves the old file as it was; the file store says why.
    if (bytes)
        files_.writeAtomically(*path, *bytes);
}

void ExportCommands::Print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, modal_.mainWindow());
    if (modal_.runModal(dialog) != QDialog::Accepted)
        return;
    const int width = canvas_.width();
    const int height = canvas_.height();
    // An empty canvas prints nothing, and this check also keeps the divisions in fit from dividing
    // by zero.
    if (width < 1 || height < 1)
        return;
    QPainter painter;
    // Printing is refused when painting on the printer cannot begin, before any replay work
    // starts.
    if (!painter.begin(&printer)) {
        Refuse(QCoreApplication::translate("ExportCommands", "无法开始打印。"));
        return;
    }
    const QRectF page(QPointF(0, 0),
                      printer.pageLayout().paintRectPixels(printer.resolution()).size());
    // The record is replayed at about the printer's resolution, so curves stay smooth on paper.
    const double fit = std::min(page.width() / width, page.height() / height);
    // Rounding up gives a replay at least as fine as the page. For example, a 4800-pixel-wide page
    // over an 800-pixel canvas, with width the tighter side, gives fit 6 and scale 6, which is
    // then clamped to the export limits.
    const int scale =
        std::clamp(static_cast<int>(std::ceil(fit)), LeastExportScale, MostExportScale);
    // The flag stays true if the work never runs; that case is caught by completed being false.
    bool printed = true;
    const bool completed = draws_.RunReplay([&](const DrawProgress& progress) {
        printed = PaintFitted(painter, page, document_, state_, &files_, width, height, scale,
                              progress, breakAtPoles_);
    });
    // A cancelled or failed job is aborted rather than finished, and the painter is ended either
    // way.
    if (!completed || !printed)
        printer.abort();
    painter.end();
}

} // namespace mivaro
