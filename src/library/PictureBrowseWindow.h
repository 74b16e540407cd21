#pragma once

#include "library/PictureLibraryBrowser.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class PictureBrowseWindow;
}

namespace mivaro {

// "浏览图片库": chooses a picture of the library by its name or its number. "确定" ends it with
// Accepted and the choice (none for an empty library); "取消" and the close box with Rejected.
class PictureBrowseWindow final : public QDialog {
    Q_OBJECT
public:
    PictureBrowseWindow(const PictureLibrary& library, QWidget* owner);
    ~PictureBrowseWindow() override;

    const std::optional<PictureChoice>& choice() const { return choice_; }

private:
    void showView();

    std::unique_ptr<Ui::PictureBrowseWindow> ui_;
    PictureLibraryBrowser browser_;
    std::optional<PictureChoice> choice_;
    bool showing_ = false;
};

} // namespace mivaro
