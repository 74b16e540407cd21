/*
 * Builds each library window on the stack and runs it modally under the main window, so each is
 * destroyed when its call returns. The function list callback runs only after a "关闭" end and only
 * when one was set.
 */
#include "library/LibraryWindows.h"

#include "document/ApplicationState.h"
#include "library/FunctionLibraryWindow.h"
#include "library/PictureBrowseWindow.h"
#include "library/PictureLibraryFile.h"
#include "library/PictureLibraryWindow.h"
#include "platform/ModalHost.h"
#include "platform/WindowContext.h"

#include <QDir>
#include <QFileInfo>

namespace mivaro {

LibraryWindows::LibraryWindows(WindowContext& context, FunctionLibrary& functions, FileStore& files,
                               const TextCodec& codec)
    : context_(context), functions_(functions), files_(files), codec_(codec) {}

void LibraryWindows::EditFunctionLibrary() {
    FunctionLibraryWindow window(functions_, context_.dialogs, context_.modal.mainWindow());
    if (context_.modal.runModal(window) == QDialog::Accepted && functionListChanged_)
        functionListChanged_();
}

void LibraryWindows::EditPictureLibrary() {
    std::string file = PictureLibraryPath(context_.state.runDirectory);
    // A user copy replaces the run directory's file, and its folder is made first so the window
    // can write there.
    if (!pictureFileCopy_.empty()) {
        file = pictureFileCopy_;
        QDir().mkpath(QFileInfo(QString::fromStdString(file)).absolutePath());
    }
    PictureLibraryWindow window(context_.state.pictureLibrary, context_.dialogs, files_, codec_,
                                file, pictureFileUnreadable_, context_.modal.mainWindow());
    // The dialog's result is not used.
    context_.modal.runModal(window);
}

std::optional<PictureChoice> LibraryWindows::BrowsePictureLibrary() {
    PictureBrowseWindow window(context_.state.pictureLibrary, context_.modal.mainWindow());
    // Closed or cancelled: no picture.
    if (context_.modal.runModal(window) != QDialog::Accepted)
        return std::nullopt;
    return window.choice();
}

} // namespace mivaro
