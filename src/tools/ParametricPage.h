#pragma once

#include "tools/ChangeNotifier.h"

#include <QWidget>
#include <memory>
#include <string>

namespace Ui {
class ParametricPage;
}

namespace mivaro {

class ParametricPageRules;

// Page "参数方程": x and y expressions of the document's parameter, its range and step. Shows
// the rules' state and hands the user's choices and typing to them.
class ParametricPage final : public QWidget {
    Q_OBJECT
public:
    explicit ParametricPage(ParametricPageRules& rules, QWidget* parent = nullptr);
    ~ParametricPage() override;

    // "参数：" shows the document's parameter name; nothing reads it back.
    void showParameterName(const std::string& name);

    Ui::ParametricPage& ui() { return *ui_; }

private:
    void showRules();

    std::unique_ptr<Ui::ParametricPage> ui_;
    ParametricPageRules& rules_;
    ChangeNotifier::Subscription rulesChanged_;
};

} // namespace mivaro
