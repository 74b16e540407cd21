// Random sequences of the grids' operations, checked against what must always hold: the Tavel
// data stay in entry order without duplicates and belong exactly to the Tavel-form entries, and
// the Qt models keep their contract with the views.
#include "RecordGridsFixture.h"
#include "record/GridModel.h"

#include <QAbstractItemModelTester>
#include <random>

namespace mivaro::testing {
namespace {

class RandomEditsTest : public RecordGridsTest {
protected:
    // The Tavel columns are exactly those of the Tavel-form entries, in entry order.
    void ExpectTavelInStep(int step) {
        std::vector<int> tavelEntries;
        for (std::size_t number = 1; number <= document.record.size(); ++number)
            if (document.record.entry(number).form == FormulaForm::Tavel)
                tavelEntries.push_back(static_cast<int>(number));
        ASSERT_EQ(TavelEntries(), tavelEntries) << "after step " << step;
        ASSERT_EQ(tavel.lineCount(), std::max<int>(1, static_cast<int>(tavelEntries.size())));
        ASSERT_EQ(record.lineCount(), std::max<int>(1, static_cast<int>(document.record.size())));
    }
};

TEST_F(RandomEditsTest, TheTavelDataFollowTheEntriesThroughAnySequence) {
    GridModel recordModel(record, GridModel::Lines::AreRows, GridModel::FieldZero::HeadsLines);
    GridModel tavelModel(tavel, GridModel::Lines::AreRows, GridModel::FieldZero::IsCell);
    GridModel variablesModel(variables, GridModel::Lines::AreColumns, GridModel::FieldZero::IsCell);
    const auto fatal = QAbstractItemModelTester::FailureReportingMode::Fatal;
    QAbstractItemModelTester recordTester(&recordModel, fatal);
    QAbstractItemModelTester tavelTester(&tavelModel, fatal);
    QAbstractItemModelTester variablesTester(&variablesModel, fatal);

    std::mt19937 random(20240612);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    const char* forms[] = {"1", "2", "2-Tavel式", "1-普通式", "x"};
    const char* types[] = {"1", "2", "3", "4", "9"};
    for (int step = 0; step < 3000; ++step) {
        const int line = pick(1, record.lineCount() + 1); // sometimes past the end
        // Short records: the model testers check every line after every change.
        const int operation = record.lineCount() > 12 ? 4 : pick(0, 7);
        switch (operation) {
        case 0:
            record.addLine();
            break;
        case 1:
        case 2:
            Edit(record, line, FormField, forms[pick(0, 4)]);
            break;
        case 3:
            Edit(record, line, pick(0, 1) ? TypeField : ExpressionField, types[pick(0, 4)]);
            break;
        case 4:
        case 5:
            Delete(record, line, pick(0, RecordFieldCount - 1),
                   pick(0, 3) ? MessageResult::Yes : MessageResult::No);
            break;
        case 6:
            record.AppendEntry({"a3xE", pick(0, 1) ? EntryType::Function : EntryType::Figure,
                                pick(0, 1) ? FormulaForm::Tavel : FormulaForm::Normal, "", 0.0f},
                               TavelTexts{"1", "2"});
            break;
        default:
            Edit(tavel, pick(1, tavel.lineCount()), pick(1, 20), "1.5");
            break;
        }
        dialogs.answers.clear();
        ExpectTavelInStep(step);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace mivaro::testing
