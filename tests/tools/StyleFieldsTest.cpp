// "名称", "颜色" and "线宽" on the function, parametric and figure pages, and the legend on the
// figure page: left at their defaults the pages write exactly the entries they always did.
#include "ToolsFixture.h"
#include "library/SqliteFunctionLibrary.h"
#include "tools/FigureGrid.h"
#include "tools/FunctionPageRules.h"
#include "tools/ParametricPageRules.h"

namespace mivaro::testing {
namespace {

class StyleFieldsTest : public ToolsTest {
protected:
    // Puts the function page on typed expressions in the normal form, with the library list filled
    // but not in use, so AddFunction writes what it is given.
    StyleFieldsTest() {
        page.fillLibraryList();
        page.useLibrary(false);
        page.chooseForm(FunctionPageRules::Normal);
    }

    void AddFunction(const std::string& expression) {
        page.editExpression(expression);
        page.add();
    }
    // Range and step stay fixed at [0,7] and 0.1, so only the X and Y boxes vary between calls,
    // and the written entry shows just the two of them joined by a semicolon.
    void AddParametric(const std::string& x, const std::string& y) {
        parametric.editX(x);
        parametric.editY(y);
        parametric.editRange("[0,7]");
        parametric.editStep("0.1");
        parametric.add();
    }
    // Reads the newest appended entry, so at least one add must come before it; back() on an empty
    // vector is undefined.
    std::string LastText() const { return appender.entries.back().expression; }

    std::unique_ptr<SqliteFunctionLibrary> library = SqliteFunctionLibrary::CreateInMemory();
    FunctionPageRules page{state, *library, appender};
    ParametricPageRules parametric{state, appender};
    FigureGrid figure{state, appender};
    // A second set of canvas tools whose design link points at this figure grid and always reports
    // the design window shown, so a click with the figure tool can reach the legend.
    CanvasTools figureTools{
        document, state, targets, host,
        DesignLink{colourPick, pointerFeedback, text, picture, [] { return true; }, {}, &figure}};
};

TEST_F(StyleFieldsTest, DefaultsWriteTheEntriesAsTyped) {
    // The empty expression still appends an entry, written as empty; without it the last check
    // would see the entry before and fail.
    for (const char* typed : {"x^2", "y=2*x+1", "f(x)=x/2", "{#FF0000}=x", ""}) {
        AddFunction(typed);
        EXPECT_EQ(LastText(), typed);
    }
    AddParametric("x=cos(t)", "y=sin(t)");
    EXPECT_EQ(LastText(), "x=cos(t);y=sin(t)");
    for (int kind : {FigureGrid::Line, FigureGrid::Box, FigureGrid::Ellipse}) {
        figure.chooseFigure(kind);
        figure.add();
        // With no style set, each figure keeps its M coordinates and four zeros, and the two
        // closed figures add fill F.
        EXPECT_EQ(LastText(), kind == FigureGrid::Line  ? "LINE(M,0,0,0,0)"
                              : kind == FigureGrid::Box ? "BOX(M,0,0,0,0,F)"
                                                        : "ELLIPSE(M,0,0,0,0,F)");
    }
    // A name of blanks, a width that is no whole number from 1 to 100 and a colour taken back
    // are defaults too.
    page.style.setLabel("  ");
    // Zero lies outside 1 to 100, so no width is written.
    page.style.setWidth("0");
    page.style.setColour(0x123456);
    page.style.followForeground();
    AddFunction("x^3");
    EXPECT_EQ(LastText(), "x^3");
}

TEST_F(StyleFieldsTest, TheFieldsGoBeforeTheExpressionOrAfterTheFigure) {
    page.style.setLabel("速度");
    AddFunction("x^2");
    EXPECT_EQ(LastText(), "速度=x^2");
    // Colours hold red in the low byte, so 0x0000FF is written #FF0000; colour and width go in
    // braces between the name and the equals sign.
    page.style.setColour(0x0000FF);
    page.style.setWidth("2");
    AddFunction("y=x^2");
    EXPECT_EQ(LastText(), "速度{#FF0000,2}=x^2") << "the name replaces the typed prefix";
    page.style.setLabel("");
    AddFunction("f(x)=x^2");
    EXPECT_EQ(LastText(), "f(x){#FF0000,2}=x^2") << "a blank name keeps the typed one";
    page.style.setWidth("100");
    page.style.followForeground();
    AddFunction("x");
    // Following the foreground drops the colour but keeps its empty slot before the width.
    EXPECT_EQ(LastText(), "{,100}=x");

    parametric.style.setLabel("c");
    parametric.style.setColour(0x00A000);
    AddParametric("3*cos(t)", "y=3*sin(t)");
    EXPECT_EQ(LastText(), "c{#00A000}=3*cos(t);y=3*sin(t)");

    figure.style.setColour(0xFF0000);
    figure.chooseFigure(FigureGrid::Box);
    // The arrow key on the fill row turns the box's F into T, and the style comes after it: figure
    // colour 0xFF0000 is written #0000FF.
    figure.arrowKey(FigureGrid::FillRow);
    figure.add();
    EXPECT_EQ(LastText(), "BOX(M,0,0,0,0,T,#0000FF)");
    figure.style.setWidth("3");
    figure.chooseFigure(FigureGrid::Line);
    figure.add();
    // The colour set for the box carries over to the line, and the width follows the colour.
    EXPECT_EQ(LastText(), "LINE(M,0,0,0,0,#0000FF,3)");
}

TEST_F(StyleFieldsTest, TheLegendTakesItsCornerFromTheBoxesOrAClick) {
    figure.style.setColour(0xFF0000);
    figure.chooseFigure(FigureGrid::Legend);
    EXPECT_EQ(figure.rowCount(), 4);
    // Rows 2 and 3 hold the corner, and the entry text follows them at once in M coordinates.
    figure.editValue(2, "-3");
    figure.editValue(3, "2.5");
    EXPECT_EQ(figure.entryText(), "LEGEND(M,-3,2.5)") << "a legend has no colour of its own";
    // Placing the legend switches it to S coordinates at the given point.
    figure.placeLegend(40, 12);
    EXPECT_EQ(figure.entryText(), "LEGEND(S,40,12)");
    figure.add();
    EXPECT_EQ(appender.entries.back(),
              (DrawEntry{"LEGEND(S,40,12)", EntryType::Figure, FormulaForm::None, "", 0.0f}));

    // The click below overwrites this edited value along with the other one.
    figure.editValue(2, "5");
    state.currentTool = ToolKind::AddFigure;
    figureTools.pressed({30, 24});
    figureTools.released({30, 24});
    EXPECT_EQ(figure.entryText(), "LEGEND(S,30,24)") << "a click with the figure tool places it";
    // A press at x -3 lies left of the canvas, so the previous corner stays.
    figureTools.pressed({-3, 24});
    figureTools.released({-3, 24});
    EXPECT_EQ(figure.entryText(), "LEGEND(S,30,24)") << "a press off the canvas does not";

    figure.chooseFigure(FigureGrid::Line);
    figure.placeLegend(1, 1);
    EXPECT_EQ(figure.entryText(), "LINE(M,0,0,0,0,#0000FF)") << "only a legend is placed";
}

} // namespace
} // namespace mivaro::testing
