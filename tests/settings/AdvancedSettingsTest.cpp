#include "settings/AdvancedSettings.h"

#include "SettingsFixture.h"
#include "document/NumberText.h"
#include "settings/AdvancedSettingsWindow.h"
#include "settings/AngleSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <cmath>

namespace mivaro::testing {
namespace {

class AdvancedSettingsTest : public SettingsTest {
protected:
    AdvancedSettings Open(AdvancedSettingsHooks hooks = {}) {
        return AdvancedSettings(document, state, dialogs, std::move(hooks));
    }
    // Opens on `angles`, chooses `transform` and `unit` and types the two angle texts.
    AdvancedSettings OpenWithAngles(AxisTransform transform, AngleUnit unit, const char* x,
                                    const char* y) {
        AdvancedSettings settings = Open();
        settings.selectTransform(AxisTransform::Skew);
        settings.editAngle(0, x);
        settings.editAngle(1, y);
        settings.selectTransform(transform);
        settings.selectUnit(unit);
        return settings;
    }
};

TEST_F(AdvancedSettingsTest, OpeningShowsTheTransformTheAnglesMake) {
    struct Case {
        const char* reason;
        std::array<double, 2> angles;
        AxisTransform transform;
        std::array<std::string, 2> texts;
        bool xEnabled, yEnabled;
    };
    for (const Case& c : {
             Case{"both zero", {0, 0}, AxisTransform::None, {"0", "0"}, false, false},
             Case{"zero within the tolerance",
                  {5e-8, 0},
                  AxisTransform::None,
                  {"0", "0"},
                  false,
                  false},
             Case{"equal", {30, 30}, AxisTransform::Rotation, {"30", "30"}, true, false},
             Case{"different", {30, 120.5}, AxisTransform::Skew, {"30", "120.5"}, true, true},
         }) {
        SCOPED_TRACE(c.reason);
        document.settings.axisAngle = c.angles;
        const AdvancedSettings settings = Open();
        EXPECT_EQ(settings.form().transform, c.transform);
        EXPECT_EQ(settings.form().unit, AngleUnit::Degrees);
        EXPECT_EQ(settings.form().angle, c.texts);
        EXPECT_EQ(settings.angleBoxEnabled(0), c.xEnabled);
        EXPECT_EQ(settings.angleBoxEnabled(1), c.yEnabled);
        EXPECT_EQ(settings.unitEnabled(), c.xEnabled);
    }
}

TEST_F(AdvancedSettingsTest, WithARotationTheYBoxFollowsTheXBox) {
    document.settings.axisAngle = {10, 10};
    AdvancedSettings settings = Open();
    settings.editAngle(0, "45");
    EXPECT_EQ(settings.form().angle[1], "45");
    settings.selectTransform(AxisTransform::Skew);
    settings.editAngle(0, "50");
    EXPECT_EQ(settings.form().angle[1], "45");
}

TEST_F(AdvancedSettingsTest, TheSpinnersStepDegreesWithinATurnAndWrapRadians) {
    struct Case {
        const char* reason;
        AngleUnit unit;
        const char* text;
        int direction;
        double expected; // the number of the text written back
    };
    for (const Case& c : {
             Case{"degrees up", AngleUnit::Degrees, "30", 1, 31},
             Case{"degrees stop at 359", AngleUnit::Degrees, "359", 1, 359},
             Case{"degrees stop at 0", AngleUnit::Degrees, "0", -1, 0},
             Case{"degrees from a fraction", AngleUnit::Degrees, "30.7", 1, 31},
             Case{"degrees from no number", AngleUnit::Degrees, "abc", 1, 1},
             Case{"degrees from far beyond", AngleUnit::Degrees, "99999999999", 1, 359},
             Case{"radians up by a degree", AngleUnit::Radians, "1", 1, 1 + 3.1415926535 / 180},
             Case{"radians down by a degree", AngleUnit::Radians, "1", -1, 1 - 3.1415926535 / 180},
             Case{"radians wrap past a turn", AngleUnit::Radians, "6.27", 1, 0},
             Case{"radians wrap below zero", AngleUnit::Radians, "0", -1, 6.265732014480555},
         }) {
        SCOPED_TRACE(c.reason);
        AdvancedSettings settings = OpenWithAngles(AxisTransform::Rotation, c.unit, c.text, "0");
        settings.spin(0, c.direction);
        EXPECT_NEAR(LeadingNumber(settings.form().angle[0]), c.expected, 1e-12);
        EXPECT_EQ(settings.form().angle[1], settings.form().angle[0]) << "rotation";
    }
    AdvancedSettings settings = OpenWithAngles(AxisTransform::Skew, AngleUnit::Radians, "1", "0");
    settings.spin(1, -1);
    EXPECT_EQ(settings.form().angle[1], AdvancedSettings::LargestRadianText);
    settings.spin(1, 1);
    EXPECT_EQ(settings.form().angle[1], "0");
    EXPECT_EQ(settings.form().angle[0], "1");
}

TEST_F(AdvancedSettingsTest, ConfirmStoresTheAnglesInDegreesWithinOneTurn) {
    struct Case {
        const char* reason;
        AxisTransform transform;
        AngleUnit unit;
        const char* x;
        const char* y;
        std::array<double, 2> stored;
    };
    for (const Case& c : {
             Case{"none ignores the boxes",
                  AxisTransform::None,
                  AngleUnit::Degrees,
                  "30",
                  "40",
                  {0, 0}},
             Case{"rotation takes the x box",
                  AxisTransform::Rotation,
                  AngleUnit::Degrees,
                  "30",
                  "99",
                  {30, 30}},
             Case{"400 is 40", AxisTransform::Rotation, AngleUnit::Degrees, "400", "", {40, 40}},
             Case{"-30 is 330", AxisTransform::Rotation, AngleUnit::Degrees, "-30", "", {330, 330}},
             Case{"a full turn is 0",
                  AxisTransform::Skew,
                  AngleUnit::Degrees,
                  "360",
                  "-720",
                  {0, 0}},
             Case{
                 "radians", AxisTransform::Rotation, AngleUnit::Radians, "1.5707963", "", {90, 90}},
             Case{"skewed radians",
                  AxisTransform::Skew,
                  AngleUnit::Radians,
                  "0",
                  "3.1415926535",
                  {0, 180}},
         }) {
        SCOPED_TRACE(c.reason);
        AdvancedSettings settings = OpenWithAngles(c.transform, c.unit, c.x, c.y);
        ASSERT_TRUE(settings.confirm());
        EXPECT_NEAR(document.settings.axisAngle[0], c.stored[0], 1e-5);
        EXPECT_NEAR(document.settings.axisAngle[1], c.stored[1], 1e-5);
    }
    // Far beyond a turn: still inside it.
    AdvancedSettings settings =
        OpenWithAngles(AxisTransform::Rotation, AngleUnit::Degrees, "0", "");
    document.settings.axisAngle = {0, 0};
    settings.form().angle[0] = std::string(300, '9');
    ASSERT_TRUE(settings.confirm());
    EXPECT_GE(document.settings.axisAngle[0], 0);
    EXPECT_LT(document.settings.axisAngle[0], 360);
}

// In radians too, however far beyond a turn: the angle is brought within a turn before it is
// turned into degrees, which would otherwise overflow to infinity and store "nan".
TEST_F(AdvancedSettingsTest, AHugeAngleInRadiansStaysAFiniteAngleWithinATurn) {
    for (const char* text : {"1e307", "-1e307", "1.7e308", "1e20", "-7"}) {
        SCOPED_TRACE(text);
        AdvancedSettings settings =
            OpenWithAngles(AxisTransform::Rotation, AngleUnit::Radians, text, "");
        ASSERT_TRUE(settings.confirm());
        const double radians = std::fmod(std::strtod(text, nullptr), 2 * 3.1415926535);
        const double expected = std::fmod(radians * 180 / 3.1415926535 + 360, 360);
        for (double angle : document.settings.axisAngle) {
            EXPECT_TRUE(std::isfinite(angle));
            EXPECT_GE(angle, 0);
            EXPECT_LT(angle, 360);
            EXPECT_NEAR(angle, expected, 1e-6);
        }
        EXPECT_EQ(Open().form().angle[0].find("nan"), std::string::npos);
    }
}

TEST_F(AdvancedSettingsTest, ASkewWhoseAxesCoincideIsRefused) {
    struct Case {
        const char* reason;
        AngleUnit unit;
        const char* x;
        const char* y;
        bool accepted;
    };
    for (const Case& c : {
             Case{"30 and 120 degrees", AngleUnit::Degrees, "30", "120", false},
             Case{"30 and 121 degrees", AngleUnit::Degrees, "30", "121", true},
             Case{"90 degrees the other way", AngleUnit::Degrees, "300", "30", false},
             Case{"a right angle in radians", AngleUnit::Radians, "0", "1.57079632675", false},
             Case{"less than a right angle in radians", AngleUnit::Radians, "0", "1.5", true},
             Case{"equal angles", AngleUnit::Degrees, "45", "45", true},
         }) {
        SCOPED_TRACE(c.reason);
        document = DefaultDocument();
        state.documentModified = false;
        dialogs = ScriptedDialogs();
        AdvancedSettings settings = OpenWithAngles(AxisTransform::Skew, c.unit, c.x, c.y);
        settings.form().unitSize = {"33", "33"};
        EXPECT_EQ(settings.confirm(), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(document.settings.unitSize[0], 33);
            continue;
        }
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, "非法的旋转角度设置。");
        EXPECT_EQ(dialogs.messages[0].caption, "警告");
        EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(document, DefaultDocument());
        EXPECT_FALSE(state.documentModified);
    }
}

TEST_F(AdvancedSettingsTest, TheParameterNameMustBeAValidName) {
    document.variables.append({"k", 2.0});
    struct Case {
        const char* name;
        bool accepted;
    };
    for (const Case& c :
         {Case{"sin", false}, Case{"LG", false}, Case{"2t", false}, Case{"k", false},
          Case{"t_1", false}, Case{"s", true}, Case{"", true}, Case{"x", true}}) {
        SCOPED_TRACE(c.name);
        document.settings.parameterName = "t";
        state.documentModified = false;
        dialogs = ScriptedDialogs();
        AdvancedSettings settings = Open();
        settings.form().parameterName = c.name;
        EXPECT_EQ(settings.confirm(), c.accepted);
        EXPECT_EQ(document.settings.parameterName, c.accepted ? c.name : "t");
        EXPECT_EQ(state.documentModified, c.accepted);
        if (!c.accepted) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, "主变量名非法！");
            EXPECT_EQ(dialogs.messages[0].caption, "错误");
            EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
            EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
        }
    }
}

TEST_F(AdvancedSettingsTest, ConfirmWritesEveryFieldThenUpdatesTheSampleRange) {
    std::optional<DocumentSettings> seenBySampleRange;
    std::vector<int> axisSizesShown;
    AdvancedSettings settings = Open({[&] { seenBySampleRange = document.settings; },
                                      [&](int size) { axisSizesShown.push_back(size); }});
    AdvancedSettingsForm& form = settings.form();
    form.unitSize = {"100000", "25.9"};
    form.margins = {"-3", "0", "7.5", "abc"};
    form.drawAxis = {false, true};
    form.tickSpan = {"0.000000001", "2.5"};
    form.labelSpan = {"2.7", "0"};
    form.drawArrow = {false, true};
    form.origin = {"-10.5", "3"};
    form.axisSize = "4";
    form.parameterName = "u";
    ASSERT_TRUE(settings.confirm());

    const DocumentSettings& s = document.settings;
    EXPECT_EQ(s.unitSize, (std::array<int, 2>{100000, 25}));
    EXPECT_EQ(s.margins, (std::array<int, 4>{-3, 0, 7, 0}));
    EXPECT_EQ(s.drawAxis, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(s.tickSpan, (std::array<double, 2>{1e-9, 2.5}));
    EXPECT_EQ(s.labelSpan, (std::array<int, 2>{2, 0}));
    EXPECT_EQ(s.drawArrow, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(s.origin, (std::array<double, 2>{-10.5, 3}));
    EXPECT_EQ(s.sizes[AxisSize], 4);
    EXPECT_EQ(s.parameterName, "u");
    ASSERT_TRUE(seenBySampleRange.has_value());
    EXPECT_EQ(*seenBySampleRange, s) << "the sample range sees the new settings";
    EXPECT_EQ(axisSizesShown, std::vector<int>{4});
    EXPECT_TRUE(state.documentModified);
    EXPECT_FALSE(state.transformChanged) << "the angles stayed 0";
}

TEST_F(AdvancedSettingsTest, OnlyAChangedAngleMarksTheTransformChanged) {
    struct Case {
        const char* reason;
        std::array<double, 2> before;
        const char* x;
        bool changed;
    };
    for (const Case& c :
         {Case{"same rotation", {30, 30}, "30", false},
          Case{"same after normalising", {30, 30}, "390", false},
          Case{"new rotation", {30, 30}, "31", true}, Case{"from none", {0, 0}, "30", true}}) {
        SCOPED_TRACE(c.reason);
        document.settings.axisAngle = c.before;
        state.transformChanged = false;
        AdvancedSettings settings =
            OpenWithAngles(AxisTransform::Rotation, AngleUnit::Degrees, c.x, c.x);
        ASSERT_TRUE(settings.confirm());
        EXPECT_EQ(state.transformChanged, c.changed);
    }
}

TEST_F(AdvancedSettingsTest, ThePreviewDrawsBothAxesThroughTheCentre) {
    struct Case {
        const char* reason;
        AxisTransform transform;
        AngleUnit unit;
        const char* x;
        const char* y;
        PreviewLine xAxis, yAxis;
    };
    // 56.56854 x cos 30 = 48.99, x sin 30 = 28.28; coordinates truncated toward zero.
    const PreviewLine flat{-16, 40, 96, 40}, upright{40, -16, 40, 96};
    const PreviewLine x30{-8, 68, 88, 11}, y30{11, -8, 68, 88};
    for (const Case& c : {
             Case{"none", AxisTransform::None, AngleUnit::Degrees, "30", "30", flat, upright},
             Case{"rotation ignores the y box", AxisTransform::Rotation, AngleUnit::Degrees, "30",
                  "0", x30, y30},
             Case{"radians", AxisTransform::Rotation, AngleUnit::Radians, "0.5235987755", "0", x30,
                  y30},
             Case{"skew", AxisTransform::Skew, AngleUnit::Degrees, "0", "30", flat, y30},
         }) {
        SCOPED_TRACE(c.reason);
        const AxisPreview preview = OpenWithAngles(c.transform, c.unit, c.x, c.y).preview();
        EXPECT_EQ(preview.xAxis, c.xAxis);
        EXPECT_EQ(preview.yAxis, c.yAxis);
    }
}

class AdvancedSettingsWindowTest : public SettingsTest {
protected:
    template <typename T> T* control(const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    AdvancedSettingsWindow window{context, {}};
};

TEST_F(AdvancedSettingsWindowTest, ShowsTheDocumentAndTheNote) {
    EXPECT_EQ(window.windowTitle(), "高级设置");
    EXPECT_TRUE(control<QRadioButton>("noTransform")->isChecked());
    EXPECT_FALSE(control<AngleSpinBox>("xAngle")->isEnabled());
    EXPECT_FALSE(control<QComboBox>("angleUnit")->isEnabled());
    EXPECT_EQ(control<QLineEdit>("unitSizeX")->text(), "20");
    EXPECT_EQ(control<QLineEdit>("marginBottom")->text(), "5");
    EXPECT_EQ(control<QLineEdit>("xTickSpan")->text(), "1");
    EXPECT_EQ(control<QLineEdit>("parameterName")->text(), "t");
    EXPECT_TRUE(control<QCheckBox>("yArrow")->isChecked());
    EXPECT_EQ(control<QLabel>("note")->text(),
              "注：刻度跨度和标度跨度为零时分别表示不绘制刻度和标度。刻度跨度单位为数学坐标，"
              "标度跨度单位为刻度数。");
}

TEST_F(AdvancedSettingsWindowTest, RadiosAndSpinnersDriveTheAngleBoxes) {
    auto* x = control<AngleSpinBox>("xAngle");
    auto* y = control<AngleSpinBox>("yAngle");
    auto* unit = control<QComboBox>("angleUnit");
    control<QRadioButton>("rotation")->click();
    EXPECT_TRUE(x->isEnabled());
    EXPECT_FALSE(y->isEnabled());
    EXPECT_TRUE(unit->isEnabled());
    Type(x, "45");
    EXPECT_EQ(y->text(), "45");

    control<QRadioButton>("skew")->click();
    EXPECT_TRUE(y->isEnabled());
    emit unit->activated(1);
    EXPECT_EQ(window.settings().form().unit, AngleUnit::Radians);
    Type(y, "0");
    y->stepBy(-1);
    EXPECT_EQ(y->text(), AdvancedSettings::LargestRadianText);
    EXPECT_EQ(x->text(), "45") << "the box texts are not converted";

    control<QRadioButton>("noTransform")->click();
    EXPECT_FALSE(x->isEnabled());
    EXPECT_FALSE(y->isEnabled());
    EXPECT_FALSE(unit->isEnabled());
}

TEST_F(AdvancedSettingsWindowTest, NumberAndAngleBoxesSayWhatTheyAreReadAs) {
    control<QRadioButton>("skew")->click();
    for (QWidget* box : std::initializer_list<QWidget*>{control<QLineEdit>("unitSizeX"),
                                                        control<AngleSpinBox>("xAngle")}) {
        auto* edit = qobject_cast<QLineEdit*>(box);
        if (!edit)
            edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        Type(box, "abc");
        EXPECT_EQ(edit->toolTip(), "读作 0");
        EXPECT_TRUE(edit->styleSheet().contains("border"));
        Type(box, "30deg");
        EXPECT_EQ(edit->toolTip(), "读作 30");
        Type(box, "30");
        EXPECT_EQ(edit->toolTip(), "");
        EXPECT_EQ(edit->styleSheet(), "");
    }

    // An angle is stored within one turn, in the unit chosen.
    auto* x = control<AngleSpinBox>("xAngle");
    QLineEdit* angle = x->findChild<QLineEdit*>();
    Type(x, "400");
    EXPECT_EQ(angle->toolTip(), "使用 40");
    EXPECT_EQ(angle->styleSheet(), "") << "a number read whole has no frame";
    Type(x, "7");
    EXPECT_EQ(angle->toolTip(), "");
    emit control<QComboBox>("angleUnit")->activated(1);
    const QString radians = angle->toolTip();
    ASSERT_TRUE(radians.startsWith("使用 0.71")) << radians.toStdString();
    EXPECT_NEAR(radians.mid(3).toDouble(), 7 - 2 * std::acos(-1.0), 1e-6);
}

TEST_F(AdvancedSettingsWindowTest, OkStaysOpenOnARefusal) {
    QSignalSpy finished(&window, &QDialog::finished);
    control<QRadioButton>("skew")->click();
    Type(control<AngleSpinBox>("xAngle"), "30");
    Type(control<AngleSpinBox>("yAngle"), "120");
    Type(control<QLineEdit>("unitSizeX"), "50");
    control<QPushButton>("ok")->click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(finished.count(), 0) << "still open";
    EXPECT_EQ(document, DefaultDocument());

    Type(control<AngleSpinBox>("yAngle"), "121");
    control<QPushButton>("ok")->click();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.front().front().toInt(), QDialog::Accepted);
    EXPECT_EQ(document.settings.unitSize[0], 50);
    EXPECT_EQ(document.settings.axisAngle, (std::array<double, 2>{30, 121}));
}

TEST_F(AdvancedSettingsWindowTest, CancelChangesNothing) {
    QSignalSpy finished(&window, &QDialog::finished);
    control<QRadioButton>("rotation")->click();
    Type(control<AngleSpinBox>("xAngle"), "30");
    Type(control<QLineEdit>("parameterName"), "sin");
    control<QPushButton>("cancel")->click();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.front().front().toInt(), QDialog::Rejected);
    EXPECT_EQ(document, DefaultDocument());
    EXPECT_FALSE(state.documentModified);
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
} // namespace mivaro::testing
