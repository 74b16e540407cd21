#pragma once

#include "tools/ChangeNotifier.h"

#include <QWidget>
#include <memory>

namespace Ui {
class ColourPickPage;
}

namespace mivaro {

class ColourPickRules;
class PointerFeedback;

// Page "取色": which colour a pick replaces, the original colour and the colour under the
// pointer.
class ColourPickPage final : public QWidget {
    Q_OBJECT
public:
    ColourPickPage(ColourPickRules& rules, PointerFeedback& pointer, QWidget* parent = nullptr);
    ~ColourPickPage() override;

    Ui::ColourPickPage& ui() { return *ui_; }

private:
    void showRules();

    std::unique_ptr<Ui::ColourPickPage> ui_;
    ColourPickRules& rules_;
    PointerFeedback& pointer_;
    ChangeNotifier::Subscription rulesChanged_;
    ChangeNotifier::Subscription pointerChanged_;
};

} // namespace mivaro
