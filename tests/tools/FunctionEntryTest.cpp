/*
 * Tests FunctionPageRules and ParametricPageRules. The first builds function entries either from a
 * function library or from typed text; the second builds parametric entries. Both pass what they
 * build to the fixture's appender. On the function page, the library radio, the form choice and
 * the library list decide which boxes are enabled, and the tests check those box states, the texts
 * each choice loads, and the DrawEntry and Tavel data each add() produces. StepAsSpan, which turns
 * the parametric step text into a float, is tested on its own at the end.
 */
#include "ToolsFixture.h"
#include "library/SqliteFunctionLibrary.h"
#include "tools/FunctionPageRules.h"
#include "tools/ParametricPageRules.h"

#include <limits>

namespace mivaro::testing {
namespace {

using ControlState = FunctionPageRules::ControlState;
// The two ControlState values the boxes take in these tests: both flags cleared, or both set.
constexpr ControlState Off{false, false};
constexpr ControlState White{true, true};

// The sample "正比例函数" (Tavel form, "a3xE", domain "-") and a normal-form function after it.
class FunctionEntryTest : public ToolsTest {
protected:
    // The in-memory library already holds the sample function first. fillLibraryList must run
    // after this add, so that the list shows both functions and loads the first into the page.
    FunctionEntryTest() {
        library->add({"抛物线", 1, "2*x^2-3", "[-3,3]", ""});
        page.fillLibraryList();
    }

    // Declared before page, which is handed *library. Members are built in declaration order, so
    // the library exists by then.
    std::unique_ptr<SqliteFunctionLibrary> library = SqliteFunctionLibrary::CreateInMemory();
    FunctionPageRules page{state, *library, appender};
    ParametricPageRules parametric{state, appender};
};

TEST_F(FunctionEntryTest, TheLibraryListShowsEveryFunctionAndTheFirstIsLoaded) {
    EXPECT_EQ(page.libraryNames(), (std::vector<std::string>{"正比例函数", "抛物线"}));
    EXPECT_EQ(page.selectedFunction(), 0);
    EXPECT_TRUE(page.usesLibrary());
    EXPECT_EQ(page.expression(), "a3xE");
    EXPECT_EQ(page.domain(), "-");
    EXPECT_EQ(page.form(), FunctionPageRules::Tavel);
    EXPECT_TRUE(page.libraryListEnabled());
    EXPECT_FALSE(page.formEnabled()) << "the form of a library function cannot be changed";
    EXPECT_EQ(page.expressionBox(), Off);
    EXPECT_EQ(page.domainBox(), Off);
    EXPECT_EQ(page.constantsBox(), Off);
    EXPECT_EQ(page.coefficientsBox(), White) << "coefficients belong to the entry";

    // Selecting list entry 1 loads its expression, domain and form. Its normal form turns the
    // coefficients box off even while the library is in use.
    page.selectLibraryFunction(1);
    EXPECT_EQ(page.expression(), "2*x^2-3");
    EXPECT_EQ(page.domain(), "[-3,3]");
    EXPECT_EQ(page.form(), FunctionPageRules::Normal);
    EXPECT_EQ(page.coefficientsBox(), Off);
}

TEST_F(FunctionEntryTest, TheRadiosAndTheFormEnableTheBoxes) {
    page.useLibrary(false);
    EXPECT_FALSE(page.libraryListEnabled());
    EXPECT_TRUE(page.formEnabled());
    EXPECT_EQ(page.expressionBox(), White);
    EXPECT_EQ(page.domainBox(), White);
    EXPECT_EQ(page.constantsBox(), White) << "the loaded function is in the Tavel form";
    EXPECT_EQ(page.coefficientsBox(), White);

    // The constants and coefficients boxes follow the form: the normal form turns both off, and
    // the Tavel form turns both on again.
    page.chooseForm(FunctionPageRules::Normal);
    EXPECT_EQ(page.constantsBox(), Off);
    EXPECT_EQ(page.coefficientsBox(), Off);
    page.chooseForm(FunctionPageRules::Tavel);
    page.editExpression("x8xE");

    // Turning the library back on disables the expression and constants boxes. It neither reloads
    // the selected function nor touches the coefficients box.
    page.useLibrary(true);
    EXPECT_EQ(page.expression(), "x8xE") << "going back does not reload the library function";
    EXPECT_EQ(page.expressionBox(), Off);
    EXPECT_EQ(page.constantsBox(), Off);
    EXPECT_EQ(page.coefficientsBox(), White) << "kept as the form rule left it";
    page.chooseForm(FunctionPageRules::Normal);
    EXPECT_EQ(page.form(), FunctionPageRules::Tavel) << "the form is disabled with the library";
}

TEST_F(FunctionEntryTest, AddAppendsTheFunctionWithItsTavelTextsInTheTavelForm) {
    // Coefficients typed here travel with the library's Tavel function in its Tavel data, even
    // though the library left the other boxes disabled.
    page.editCoefficients("2,3");
    page.add(); // the library's Tavel function, although its form cannot be changed
    page.selectLibraryFunction(1);
    page.add();
    page.useLibrary(false);
    page.chooseForm(FunctionPageRules::Tavel);
    page.editExpression("y=a3xE");
    page.editDomain("(0,1),[2,a)");
    // The constants keep the embedded line break, and the Tavel data receives them byte for byte.
    page.editConstants("1,\n2");
    // An emptied coefficients box still gives an empty coefficients string. Compare the parametric
    // page, whose Tavel data has no coefficients at all.
    page.editCoefficients("");
    page.add();

    ASSERT_EQ(appender.entries.size(), 3u);
    EXPECT_EQ(appender.entries[0],
              (DrawEntry{"a3xE", EntryType::Function, FormulaForm::Tavel, "-", 0.0f}));
    ASSERT_TRUE(appender.tavel[0]);
    EXPECT_EQ(appender.tavel[0]->coefficients, "2,3");
    EXPECT_EQ(appender.tavel[0]->constants, "");
    EXPECT_EQ(appender.entries[1],
              (DrawEntry{"2*x^2-3", EntryType::Function, FormulaForm::Normal, "[-3,3]", 0.0f}));
    EXPECT_FALSE(appender.tavel[1]) << "the normal form has no Tavel column";
    EXPECT_EQ(appender.entries[2],
              (DrawEntry{"y=a3xE", EntryType::Function, FormulaForm::Tavel, "(0,1),[2,a)", 0.0f}));
    ASSERT_TRUE(appender.tavel[2]);
    EXPECT_EQ(appender.tavel[2]->coefficients, "") << "an empty box is still given";
    EXPECT_EQ(appender.tavel[2]->constants, "1,\n2") << "line breaks go along unchanged";
    EXPECT_TRUE(state.documentModified);
}

TEST_F(FunctionEntryTest, RefillingTheListAfterTheLibraryChangedKeepsATemporaryFunction) {
    // The new function lands at the end of the list. Selecting list entry 1 first shows that the
    // refill goes back to entry 0 rather than keeping the selection.
    library->add({"新函数", 1, "", "", ""});
    page.selectLibraryFunction(1);
    page.fillLibraryList();
    EXPECT_EQ(page.libraryNames().back(), "新函数");
    EXPECT_EQ(page.selectedFunction(), 0);
    EXPECT_EQ(page.expression(), "a3xE") << "the first function is loaded again";

    page.useLibrary(false);
    page.editExpression("sin(x)");
    // Library ids start at 1 in the order of addition, while list indices start at 0. Removing id
    // 1 takes out the sample function, as the names after the refill show.
    library->remove(1);
    // With the library radio off, a refill leaves the typed expression and the enabled boxes
    // alone.
    page.fillLibraryList();
    EXPECT_EQ(page.libraryNames(), (std::vector<std::string>{"抛物线", "新函数"}));
    EXPECT_EQ(page.expression(), "sin(x)") << "what the user is typing stays";
    EXPECT_EQ(page.expressionBox(), White);

    library->remove(2);
    library->remove(3);
    page.useLibrary(true);
    // Refilling from an empty library selects nothing (-1). Selecting index 0 afterwards loads
    // nothing.
    page.fillLibraryList();
    EXPECT_TRUE(page.libraryNames().empty());
    EXPECT_EQ(page.selectedFunction(), -1);
    page.selectLibraryFunction(0);
    EXPECT_EQ(page.expression(), "sin(x)") << "an empty library loads nothing";
}

TEST_F(FunctionEntryTest, AParametricEntryJoinsItsExpressionsAndTakesTheStepAsANumber) {
    EXPECT_FALSE(parametric.constantsEnabled()) << "at window creation";
    parametric.editX("cos(t)");
    parametric.editY("sin(t)");
    parametric.editRange("[0,6.3]");
    parametric.editStep("0.05");
    // The first entry uses the normal form, which the page starts in.
    parametric.add();

    parametric.chooseForm(ParametricPageRules::Tavel);
    EXPECT_TRUE(parametric.constantsEnabled());
    parametric.editX("x9xE");
    parametric.editY("x8xE");
    parametric.editConstants("1,2");
    // An empty step becomes 0, as the StepAsSpan cases below show. The range typed for the first
    // entry stays for the second.
    parametric.editStep("");
    parametric.add();

    ASSERT_EQ(appender.entries.size(), 2u);
    EXPECT_EQ(appender.entries[0], (DrawEntry{"cos(t);sin(t)", EntryType::Parametric,
                                              FormulaForm::Normal, "[0,6.3]", 0.05f}));
    EXPECT_FALSE(appender.tavel[0]) << "the normal form leaves the Tavel data alone";
    EXPECT_EQ(appender.entries[1],
              (DrawEntry{"x9xE;x8xE", EntryType::Parametric, FormulaForm::Tavel, "[0,6.3]", 0.0f}));
    ASSERT_TRUE(appender.tavel[1]);
    EXPECT_FALSE(appender.tavel[1]->coefficients) << "the parametric page has no coefficients";
    EXPECT_EQ(appender.tavel[1]->constants, "1,2");
    EXPECT_TRUE(state.documentModified);
}

TEST(ParametricStepTest, TheStepBecomesASinglePrecisionSpan) {
    constexpr float Largest = std::numeric_limits<float>::max();
    const struct {
        const char* name;
        const char* text;
        float span;
    } cases[] = {
        {"a decimal", "0.1", 0.1f},
        {"no number", "abc", 0.0f},
        {"empty", "", 0.0f},
        {"negative", "-2", -2.0f},
    };
    // Text that is not a number, empty text included, gives 0; a leading minus sign is kept.
    for (const auto& c : cases)
        EXPECT_EQ(StepAsSpan(c.text), c.span) << c.name;
    // Written out in digits, so the reading of exponents does not matter.
    const std::string huge = "1" + std::string(60, '0');
    EXPECT_EQ(StepAsSpan(huge), Largest) << "beyond the float range";
    EXPECT_EQ(StepAsSpan("-" + huge), -Largest);
}

} // namespace
} // namespace mivaro::testing
