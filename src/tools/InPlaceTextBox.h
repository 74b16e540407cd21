#pragma once

#include "tools/ChangeNotifier.h"

#include <QLineEdit>

namespace mivaro {

class TextTool;

// The text tool's edit box on the canvas: shows the text tool's box state and hands back what
// the user types; Enter commits.
class InPlaceTextBox final : public QLineEdit {
    Q_OBJECT
public:
    InPlaceTextBox(TextTool& tool, QWidget& canvas);

private:
    void showBox();

    TextTool& tool_;
    int openings_ = 0;
    ChangeNotifier::Subscription toolChanged_;
};

} // namespace mivaro
