#pragma once

#include <QPushButton>

namespace mivaro {

class Dialogs;

// A colour picker: a button that shows its colour as a swatch and lets the user choose another
// through the colour dialog. Setting the colour from code shows it without a signal, so a
// window can refresh its pickers without running its change handling.
class ColourButton final : public QPushButton {
    Q_OBJECT
public:
    ColourButton(Dialogs& dialogs, QWidget* parent = nullptr);

    int colour() const { return colour_; } // red in the low byte
    void setColour(int colour);

signals:
    // The user chose `colour` in the dialog.
    void colourChosen(int colour);

private:
    void choose();

    Dialogs& dialogs_;
    int colour_ = 0;
};

} // namespace mivaro
