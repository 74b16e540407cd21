/*
 * Checks that ColourButton takes its colour from a scripted colour dialog and signals only a
 * colour picked there. It also checks that FontColourDialog returns the font and colour its
 * widgets show, while passing the angle (the first FontSpec field, which no widget edits) straight
 * through.
 */
#include "platform/ColourButton.h"
#include "platform/FontColourDialog.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace mivaro::testing {
namespace {

TEST(ColourButtonTest, OnlyAColourChosenInTheDialogIsSignalled) {
    ScriptedDialogs dialogs;
    ColourButton button(dialogs);
    QSignalSpy chosen(&button, &ColourButton::colourChosen);

    // Setting the colour from code changes it without emitting colourChosen, so the spy still
    // counts 0.
    button.setColour(0x0080FF);
    EXPECT_EQ(button.colour(), 0x0080FF);
    EXPECT_EQ(chosen.count(), 0);

    // Each click uses up the next scripted answer. The nullopt answer acts as a cancelled dialog
    // and leaves 0x0080FF, and the second answer, 0x123456, is accepted.
    dialogs.colourAnswers = {std::nullopt, 0x123456};
    button.click(); // cancelled
    EXPECT_EQ(button.colour(), 0x0080FF);
    button.click();
    EXPECT_EQ(button.colour(), 0x123456);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().toInt(), 0x123456);
    // Both dialogs opened on the button's colour at the time, and the cancel changed nothing in
    // between.
    EXPECT_EQ(dialogs.colourRequests, (std::vector<int>{0x0080FF, 0x0080FF}));
}

TEST(FontColourDialogTest, GivesBackWhatItShowsAndKeepsTheAngle) {
    ScriptedDialogs dialogs;
    FontWithColour initial;
    initial.font = {300, true, false, true, false, 12, "宋体"};
    initial.colour = 0x0000FF;
    FontColourDialog dialog(initial, dialogs);
    EXPECT_EQ(dialog.choice(), initial);

    dialog.findChild<QComboBox*>()->setCurrentText(QStringLiteral("Times New Roman"));
    dialog.findChild<QSpinBox*>()->setValue(20);
    // Flipping every check box turns the flags true,false,true,false into false,true,false,true,
    // while the angle 300 stays as it was.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        box->setChecked(!box->isChecked());
    dialogs.colourAnswers = {0x00FF00};
    dialog.findChild<ColourButton*>()->click();

    const FontWithColour chosen = dialog.choice();
    EXPECT_EQ(chosen.font, (FontSpec{300, false, true, false, true, 20, "Times New Roman"}));
    EXPECT_EQ(chosen.colour, 0x00FF00);
}

} // namespace
} // namespace mivaro::testing
