#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class BrushPage;
}

namespace mivaro {

// Page "刷子": its controls exist, as does the hidden toolbar button, but none does anything yet.
class BrushPage final : public QWidget {
    Q_OBJECT
public:
    explicit BrushPage(QWidget* parent = nullptr);
    ~BrushPage() override;

    Ui::BrushPage& ui() { return *ui_; }

private:
    std::unique_ptr<Ui::BrushPage> ui_;
};

} // namespace mivaro
