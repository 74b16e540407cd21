#pragma once

#include "settings/ColourChange.h"

#include <QDialog>

class QCheckBox;

namespace mivaro {

class ColourButton;
struct WindowContext;

// "修改颜色": the foreground and axis colours, asked for before a Draw paints a changed axis
// transform over a picture. Run modally; OK writes the document.
class ColourChangeWindow final : public QDialog {
    Q_OBJECT
public:
    explicit ColourChangeWindow(WindowContext& context, QWidget* parent = nullptr);

    const ColourChange& change() const { return change_; }

private:
    void confirm();

    WindowContext& context_;
    ColourChange change_;
    QCheckBox* same_;
    ColourButton* foreground_;
    ColourButton* axis_;
};

} // namespace mivaro
