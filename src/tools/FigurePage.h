#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class FigurePage;
}

namespace mivaro {

// Page "图形": a line, box or ellipse from a two-column property grid ("项目", "值"). The
// controls are here; the grid's rows and "加入" come with the figure entry rules.
class FigurePage final : public QWidget {
    Q_OBJECT
public:
    explicit FigurePage(QWidget* parent = nullptr);
    ~FigurePage() override;

    Ui::FigurePage& ui() { return *ui_; }

private:
    std::unique_ptr<Ui::FigurePage> ui_;
};

} // namespace mivaro
