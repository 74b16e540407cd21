/*
 * Checks the general options window, whose boxes and tick boxes write into the document settings
 * as soon as they change and mark it modified. Controls are found by object name. The font buttons
 * open a font dialog through the fixture, seed it with the last chosen font and colour, and keep
 * the document's label angle. refresh copies the document back into the controls without marking
 * it modified, and the advanced button calls a supplied opener.
 */
#include "SettingsFixture.h"
#include "settings/AdvancedSettingsWindow.h"
#include "settings/GeneralOptionsWindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <limits>

namespace mivaro::testing {
namespace {

class GeneralOptionsTest : public SettingsTest {
protected:
    // Looks a control up by object name; the expectation reports which name was missing.
    template <typename T> T* control(const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Built after the base fixture, so the fixture's context already exists when the window is
    // constructed.
    GeneralOptionsWindow window{context, nullptr};
};

TEST_F(GeneralOptionsTest, SizeBoxesStoreTheTypedNumberTruncated) {
    struct Case {
        const char* typed;
        int stored;
    };
    // Fractions truncate and negatives are kept. Unreadable or empty text stores 0, and a number
    // too large for int stores the largest int.
    const Case cases[] = {{"2.9", 2}, {"-1", -1}, {"0", 0},
                          {"px", 0},  {"", 0},    {"99999999999", std::numeric_limits<int>::max()}};
    for (const auto& [box, size] : {std::pair{"penSize", PenSize}, std::pair{"axisSize", AxisSize}})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(box) + " <- '" + c.typed + "'");
            // Starting from 77 makes every case a change, so the modified flag means something
            // each time.
            document.settings.sizes[size] = 77;
            state.documentModified = false;
            Type(control<QLineEdit>(box), QString::fromUtf8(c.typed));
            EXPECT_EQ(document.settings.sizes[size], c.stored);
            EXPECT_TRUE(state.documentModified);
        }
}

TEST_F(GeneralOptionsTest, LabelsAndSwitchesGoIntoTheDocumentAtOnce) {
    Type(control<QLineEdit>("xLabel"), QStringLiteral("时间"));
    // The y label keeps its value when only the x label is typed.
    EXPECT_EQ(document.settings.axisLabel, (std::array<std::string, 2>{"时间", "y"}));
    Type(control<QLineEdit>("yLabel"), QString());
    EXPECT_EQ(document.settings.axisLabel[1], "");

    const std::pair<const char*, bool*> switches[] = {
        {"drawXAxis", &document.settings.drawAxis[0]},
        {"drawYAxis", &document.settings.drawAxis[1]},
        {"eraseOnRedraw", &document.settings.eraseOnRedraw}};
    // Each click toggles the flag from whatever the document held and marks the document modified.
    for (const auto& [name, flag] : switches) {
        SCOPED_TRACE(name);
        const bool before = *flag;
        state.documentModified = false;
        control<QCheckBox>(name)->click();
        EXPECT_EQ(*flag, !before);
        EXPECT_TRUE(state.documentModified);
    }
}

TEST_F(GeneralOptionsTest, AFontDialogSetsItsOwnLabelFontAndColourAndRemembersTheChoice) {
    // An angle of 900 shows whether a chosen font leaves the label's angle alone.
    document.settings.labelFont[0].angle = 900;
    const DocumentSettings before = document.settings;
    FontWithColour red{{0, false, true, true, false, 20, "黑体"}, 0x0000FF};
    dialogs.fontAnswers = {red};
    control<QPushButton>("xFont")->click();

    ASSERT_EQ(dialogs.fontRequests.size(), 1u);
    // The first dialog opens on the document's x label font.
    EXPECT_EQ(dialogs.fontRequests[0].font.faceName, "Times New Roman");
    FontSpec expected = red.font;
    expected.angle = 900; // the axis drawing's business
    EXPECT_EQ(document.settings.labelFont[0], expected);
    EXPECT_EQ(document.settings.colours[XLabelColour], 0x0000FF);
    EXPECT_EQ(document.settings.labelFont[1], before.labelFont[1]);
    EXPECT_EQ(document.settings.colours[YLabelColour], before.colours[YLabelColour]);
    EXPECT_TRUE(state.documentModified);

    // Cancelled: nothing changes, and the dialog still opens on the last choice.
    state.documentModified = false;
    const DocumentSettings chosen = document.settings;
    // No answers are left in the queue, so this dialog is cancelled.
    control<QPushButton>("xFont")->click();
    ASSERT_EQ(dialogs.fontRequests.size(), 2u);
    EXPECT_EQ(dialogs.fontRequests[1].font.faceName, "黑体");
    EXPECT_EQ(dialogs.fontRequests[1].colour, 0x0000FF);
    EXPECT_EQ(document.settings, chosen);
    EXPECT_FALSE(state.documentModified);
}

TEST_F(GeneralOptionsTest, RefreshShowsTheDocumentQuietlyAndResetsTheFontDialogs) {
    document.settings.sizes = {4, 6, 1, 5};
    document.settings.axisLabel = {"u", "v"};
    document.settings.drawAxis = {false, true};
    document.settings.eraseOnRedraw = true;
    document.settings.labelFont[1].faceName = "楷体";
    document.settings.colours[YLabelColour] = 0x00FF00;
    // refresh must fill the controls without marking the document modified.
    window.refresh();

    EXPECT_EQ(control<QLineEdit>("penSize")->text(), "4");
    EXPECT_EQ(control<QLineEdit>("axisSize")->text(), "6");
    EXPECT_EQ(control<QLineEdit>("xLabel")->text(), "u");
    EXPECT_EQ(control<QLineEdit>("yLabel")->text(), "v");
    EXPECT_FALSE(control<QCheckBox>("drawXAxis")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("drawYAxis")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("eraseOnRedraw")->isChecked());
    EXPECT_FALSE(state.documentModified);

    control<QPushButton>("yFont")->click();
    ASSERT_EQ(dialogs.fontRequests.size(), 1u);
    // The y font dialog is reset to the document's refreshed font and colour.
    EXPECT_EQ(dialogs.fontRequests[0].font.faceName, "楷体");
    EXPECT_EQ(dialogs.fontRequests[0].colour, 0x00FF00);
}

TEST_F(GeneralOptionsTest, UntickingDrawYAxisDisablesTheYControlsAtTheNextAdvancedOpening) {
    int opened = 0;
    // The window does not open the advanced settings itself; it calls this opener.
    window.setAdvancedSettingsOpener([&] { ++opened; });
    control<QCheckBox>("drawYAxis")->click();
    EXPECT_FALSE(document.settings.drawAxis[1]);
    control<QPushButton>("advanced")->click();
    EXPECT_EQ(opened, 1);

    // The advanced window reads drawAxis when it is built, so the unticked y axis disables only
    // the y controls.
    AdvancedSettingsWindow advanced(context, {});
    for (const char* name : {"yTickSpan", "yLabelSpan", "yArrow"})
        EXPECT_FALSE(advanced.findChild<QWidget*>(name)->isEnabled()) << name;
    for (const char* name : {"xTickSpan", "xLabelSpan", "xArrow"})
        EXPECT_TRUE(advanced.findChild<QWidget*>(name)->isEnabled()) << name;
}

TEST_F(GeneralOptionsTest, TheAxisSizeBoxShowsAValueSetElsewhere) {
    window.showAxisSize(9);
    // Only the box text is checked here.
    EXPECT_EQ(control<QLineEdit>("axisSize")->text(), "9");
}

} // namespace
} // namespace mivaro::testing
