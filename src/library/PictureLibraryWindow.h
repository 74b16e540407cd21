#pragma once

#include "library/PictureLibraryEditor.h"

#include <QDialog>
#include <memory>

namespace Ui {
class PictureLibraryWindow;
}

namespace mivaro {

// "图片库编辑": edits the picture library in place. The rules are the editor's; this window
// shows its view and forwards the user's edits and clicks. "关闭" writes the file when the list
// changed; the close box writes nothing.
class PictureLibraryWindow final : public QDialog {
    Q_OBJECT
public:
    PictureLibraryWindow(PictureLibrary& library, Dialogs& dialogs, FileStore& files,
                         const TextCodec& codec, std::string filePath, bool fileUnreadable,
                         QWidget* owner);
    ~PictureLibraryWindow() override;

    const PictureLibraryEditor& editor() const { return editor_; }

private:
    void connectControls();
    void showView();

    std::unique_ptr<Ui::PictureLibraryWindow> ui_;
    PictureLibraryEditor editor_;
    // Set while the window writes its controls, whose change signals are not the user's edits.
    bool showing_ = false;
};

} // namespace mivaro
