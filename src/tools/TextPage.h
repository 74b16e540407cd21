#pragma once

#include "tools/ChangeNotifier.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TextPage;
}

namespace mivaro {

class PointerFeedback;
class TextTool;

// Page "文字": direct entry on the canvas, the text with its position, coordinates and font,
// "添加", and the pointer position.
class TextPage final : public QWidget {
    Q_OBJECT
public:
    TextPage(TextTool& tool, PointerFeedback& pointer, QWidget* parent = nullptr);
    ~TextPage() override;

    Ui::TextPage& ui() { return *ui_; }

private:
    void showTool();

    std::unique_ptr<Ui::TextPage> ui_;
    TextTool& tool_;
    PointerFeedback& pointer_;
    ChangeNotifier::Subscription toolChanged_;
    ChangeNotifier::Subscription pointerChanged_;
};

} // namespace mivaro
