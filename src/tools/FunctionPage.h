#pragma once

#include "tools/ChangeNotifier.h"

#include <QWidget>
#include <memory>

namespace Ui {
class FunctionPage;
}

namespace mivaro {

class FunctionPageRules;

// Page "函数": a library function or a temporary one, in the normal or the Tavel form. Shows
// the rules' state and hands the user's choices and typing to them.
class FunctionPage final : public QWidget {
    Q_OBJECT
public:
    explicit FunctionPage(FunctionPageRules& rules, QWidget* parent = nullptr);
    ~FunctionPage() override;

    Ui::FunctionPage& ui() { return *ui_; }

private:
    void showRules();

    std::unique_ptr<Ui::FunctionPage> ui_;
    FunctionPageRules& rules_;
    ChangeNotifier::Subscription rulesChanged_;
};

} // namespace mivaro
