#pragma once

#include <QWidget>
#include <memory>
#include <string>

namespace Ui {
class ParametricPage;
}

namespace mivaro {

// Page "参数方程": x and y expressions of the document's parameter, its range and step. The
// controls are here; "加入" and the form choice come with the parametric entry rules.
class ParametricPage final : public QWidget {
    Q_OBJECT
public:
    explicit ParametricPage(QWidget* parent = nullptr);
    ~ParametricPage() override;

    // "参数：" shows the document's parameter name; nothing reads it back.
    void showParameterName(const std::string& name);

    Ui::ParametricPage& ui() { return *ui_; }

private:
    std::unique_ptr<Ui::ParametricPage> ui_;
};

} // namespace mivaro
