#pragma once

#include "tools/ChangeNotifier.h"

#include <QWidget>
#include <memory>

namespace Ui {
class PicturePage;
}

namespace mivaro {

class ColourButton;
class Dialogs;
class PicturePageRules;

// Page "图片": the picture to place (a file or a library picture), its preview, position, size
// and transparent colour, and "加入". Shows the rules' state and hands the user's choices and
// typing to them.
class PicturePage final : public QWidget {
    Q_OBJECT
public:
    PicturePage(PicturePageRules& rules, Dialogs& dialogs, QWidget* parent = nullptr);
    ~PicturePage() override;

    Ui::PicturePage& ui() { return *ui_; }
    // The colour picker beside "透明色：", enabled only while that box is checked.
    ColourButton& transparentColour() { return *transparentColour_; }

private:
    void showRules();

    std::unique_ptr<Ui::PicturePage> ui_;
    PicturePageRules& rules_;
    ColourButton* transparentColour_;
    ChangeNotifier::Subscription rulesChanged_;
};

} // namespace mivaro
