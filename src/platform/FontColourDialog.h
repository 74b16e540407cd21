#pragma once

#include "platform/Dialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace mivaro {

class ColourButton;

// "字体": face, size, the four styles and the text colour in one dialog. Face names are kept
// as typed (a document may name a Windows face such as "宋体"); the preview shows the face the
// canvas would draw.
class FontColourDialog final : public QDialog {
    Q_OBJECT
public:
    FontColourDialog(const FontWithColour& initial, Dialogs& dialogs, QWidget* parent = nullptr);

    FontWithColour choice() const;

private:
    void updatePreview();

    FontWithColour initial_;
    QComboBox* face_;
    QSpinBox* size_;
    QCheckBox* bold_;
    QCheckBox* italic_;
    QCheckBox* underline_;
    QCheckBox* strikeout_;
    ColourButton* colour_;
    QLabel* preview_;
};

} // namespace mivaro
