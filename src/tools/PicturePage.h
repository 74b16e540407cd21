#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class PicturePage;
}

namespace mivaro {

class ColourButton;
class Dialogs;

// Page "图片": the picture to place (a file or a library picture), its preview, position, size
// and transparent colour. The controls are here; choosing, placing and "加入" come with the
// picture placement rules.
class PicturePage final : public QWidget {
    Q_OBJECT
public:
    PicturePage(Dialogs& dialogs, QWidget* parent = nullptr);
    ~PicturePage() override;

    Ui::PicturePage& ui() { return *ui_; }
    // The colour picker beside "透明色：", enabled only while that box is checked.
    ColourButton& transparentColour() { return *transparentColour_; }

private:
    std::unique_ptr<Ui::PicturePage> ui_;
    ColourButton* transparentColour_;
};

} // namespace mivaro
