#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class FunctionPage;
}

namespace mivaro {

// Page "函数": a library function or a temporary one, in the normal or the Tavel form. The
// controls are here; what "加入" and the choices do comes with the function entry rules.
class FunctionPage final : public QWidget {
    Q_OBJECT
public:
    explicit FunctionPage(QWidget* parent = nullptr);
    ~FunctionPage() override;

    Ui::FunctionPage& ui() { return *ui_; }

private:
    std::unique_ptr<Ui::FunctionPage> ui_;
};

} // namespace mivaro
