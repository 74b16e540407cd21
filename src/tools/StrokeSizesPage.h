#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class StrokeSizesPage;
}

namespace mivaro {

class ThicknessRow;

// Page "铅橡填": the pencil and eraser thickness rows, each a slider, a number box and a round
// preview.
class StrokeSizesPage final : public QWidget {
    Q_OBJECT
public:
    StrokeSizesPage(ThicknessRow& pencil, ThicknessRow& eraser, QWidget* parent = nullptr);
    ~StrokeSizesPage() override;

    // Shows what the two rows' rules say.
    void showRows();

    Ui::StrokeSizesPage& ui() { return *ui_; }

private:
    std::unique_ptr<Ui::StrokeSizesPage> ui_;
    ThicknessRow& pencil_;
    ThicknessRow& eraser_;
};

} // namespace mivaro
