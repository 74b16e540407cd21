// The undo history over the windows' rule classes: every step taken back restores the document
// byte for byte, redoing gives it back, the clean state follows the saves, and the bounds hold.
#include "shell/UndoHistory.h"

#include "ShellFixture.h"
#include "record/DrawingRecordGrids.h"
#include "record/DrawingRecordWindow.h"
#include "settings/ColourSelection.h"
#include "settings/GeneralOptions.h"
#include "shell/ToolWindows.h"
#include "tools/ColourPickRules.h"
#include "tools/ThicknessRow.h"

#include <QAction>
#include <random>

namespace mivaro::testing {
namespace {

// The rule classes of the grids and the settings windows over one document, recording into
// one history, as the application wires them.
class UndoRulesTest : public ::testing::Test {
protected:
    // The default step limit is far above the 400 operations of the random test, so no step is
    // dropped there and stack indices keep matching the positions in its before list.
    explicit UndoRulesTest(int stepLimit = 100000,
                           std::size_t memoryLimit = UndoHistory::DefaultMemoryLimit)
        : history(document, state, stepLimit, memoryLimit) {
        // All the rule classes write into the one log of the history, so any mix of their changes
        // forms a single undo stack.
        grids.setChangeLog(&history.log());
        options.setChangeLog(&history.log());
        colours.setChangeLog(&history.log());
        pick.setChangeLog(&history.log());
        // The pencil row is also given the document and its step name; the naming test expects
        // that name as the undo text after a slider drag.
        pencil.setChangeLog(&history.log(), document, "铅笔粗细");
    }

    // Serialised bytes are the measure of equality here: two documents count as the same only if
    // they write the same file.
    std::string Bytes() const { return SerializeDocument(document, DocumentKind::Document, codec); }
    // One edit made as a user makes it (begin, text, end), so the grid records the whole edit as
    // one change.
    static void Edit(GridRules& grid, int line, int field, const std::string& text) {
        grid.beginEdit(line, field);
        grid.setEditText(text);
        grid.endEdit();
    }
    // The answer goes to the confirmation dialog; the queue is cleared afterwards so that an
    // answer a delete did not ask for cannot reach a later dialog, which then gets Ok.
    void Delete(GridRules& grid, int line, int field, MessageResult answer) {
        dialogs.answers.push_back(answer);
        grid.moveCursor(line, field);
        grid.deleteAtCursor();
        dialogs.answers.clear();
    }

    // The history is declared after the document and state it is given, so both exist when it is
    // built; the rule classes come after the history.
    Document document = DefaultDocument();
    ApplicationState state;
    ScriptedDialogs dialogs;
    Gb18030Codec codec;
    UndoHistory history;
    DrawingRecordGrids grids{document, state, dialogs, codec};
    GeneralOptions options{document, state, dialogs};
    ColourSelection colours{document, state};
    ColourPickRules pick{document, state};
    ThicknessRow pencil{document.settings.sizes[PencilSize], state.documentModified};
};

TEST_F(UndoRulesTest, EveryUndoRestoresTheDocumentAndRedoingAllGivesTheLastOne) {
    // A fixed seed makes each run take the same 400 operations, so a failure replays exactly.
    std::mt19937 random(20261215);
    auto pick_ = [&](int low, int high) {
        // Both bounds are inclusive, so pick_(0, 8) can give any of the nine texts.
        return std::uniform_int_distribution(low, high)(random);
    };
    const char* texts[] = {"1", "2", "2-Tavel式", "1-普通式", "x^2", "3", "4", "sin(x)", "(0,5)"};
    const char* names[] = {"a", "b", "k", "x", "", "1a", "t"};

    // before[i]: the document before step i + 1 of the history.
    std::vector<std::string> before;
    int merges = 0;
    for (int operation = 0; operation < 400; ++operation) {
        const std::string was = Bytes();
        const int index = history.stack().index();
        RecordGridRules& record = grids.record;
        // The line may be one past the last, so edits and deletes also hit the empty line below
        // the record.
        const int line = pick_(1, record.lineCount() + 1);
        const char* text = texts[pick_(0, 8)];
        bool mayMerge = false;
        // Sixteen choices: cases 0 to 14 and the slider as the default; the record's edits get two
        // cases.
        switch (pick_(0, 15)) {
        case 0:
            record.addLine();
            break;
        case 1:
        case 2:
            Edit(record, line, pick_(TypeField, SpanField), text);
            break;
        case 3:
            Delete(record, line, pick_(0, RecordFieldCount - 1),
                   pick_(0, 3) ? MessageResult::Yes : MessageResult::No);
            break;
        case 4:
            record.AppendEntry({pick_(0, 1) ? "a*x+B" : "PENCIL(S,1,2,3,4)",
                                pick_(0, 1) ? EntryType::Function : EntryType::Parametric,
                                pick_(0, 1) ? FormulaForm::Tavel : FormulaForm::Normal, "", 0.0f},
                               TavelTexts{"1,2", "3"});
            break;
        case 5:
            Edit(grids.tavel, pick_(1, grids.tavel.lineCount()), pick_(1, 20),
                 std::to_string(pick_(-5, 5)));
            break;
        case 6:
            Delete(grids.tavel, pick_(1, grids.tavel.lineCount()), pick_(1, 20),
                   MessageResult::Yes);
            break;
        case 7:
            grids.variables.addLine();
            break;
        case 8:
            Edit(grids.variables, pick_(1, grids.variables.lineCount()), NameField,
                 names[pick_(0, 6)]);
            break;
        case 9:
            Edit(grids.variables, pick_(1, grids.variables.lineCount()), ValueField,
                 std::to_string(pick_(-9, 9)));
            break;
        case 10:
            Delete(grids.variables, pick_(1, grids.variables.lineCount()), NameField,
                   MessageResult::Yes);
            break;
        case 11:
            options.editAxisLabel(pick_(0, 1), texts[pick_(0, 8)]);
            mayMerge = true;
            break;
        case 12:
            options.clickDrawAxis(pick_(0, 1), pick_(0, 1) == 1);
            break;
        case 13:
            colours.selectTarget(pick_(0, 2));
            colours.moveSlider(pick_(0, 2), pick_(0, 255));
            mayMerge = true;
            break;
        case 14:
            pick.pick(pick_(0, 0xFFFFFF), pick_(0, 1) == 1);
            break;
        default:
            pencil.sliderMoved(pick_(1, 20));
            mayMerge = true;
            break;
        }
        // Exactly one of three things follows an operation: a new step, a merge that emptied the
        // top step, or no change of index.
        const int now = history.stack().index();
        if (now == index + 1) {
            // A new step drops any snapshots above the old index, then stores the document as it
            // was before this step, so before[i] always belongs to step i + 1.
            before.resize(static_cast<std::size_t>(index));
            before.push_back(was);
        } else if (now == index - 1) {
            // A drag merged back to where its step began: the step is gone.
            ASSERT_EQ(Bytes(), before[static_cast<std::size_t>(now)]) << "operation " << operation;
            // The emptied step's snapshot goes too, keeping the list as long as the stack index.
            before.resize(static_cast<std::size_t>(now));
            ++merges;
        } else {
            // Anything else than one up or one down means a step was added or removed unseen.
            ASSERT_EQ(now, index) << "operation " << operation;
            // Every change of the document is on the history: either it joined the step on top
            // or nothing changed.
            if (Bytes() != was) {
                ASSERT_TRUE(mayMerge) << "a change without a step, operation " << operation;
                ++merges;
            }
        }
    }
    // At least 300 of the 400 operations must have made a step, so most of the run is really
    // tested by the undo loop.
    ASSERT_GE(history.stack().count(), 300);
    EXPECT_GT(merges, 0);

    const std::string last = Bytes();
    // Undoing step i must give back the document from before it: with 5 steps, the first undo must
    // match before[4].
    for (int index = history.stack().index(); index > 0; --index) {
        history.undo();
        ASSERT_EQ(Bytes(), before[static_cast<std::size_t>(index - 1)]) << "undo of step " << index;
    }
    EXPECT_FALSE(history.stack().canUndo());
    for (int index = 1; index <= history.stack().count(); ++index) {
        history.redo();
        // Redoing step i gives the state before step i + 1; only the top step has no such entry
        // and must give the last document.
        const std::string expected =
            index < history.stack().count() ? before[static_cast<std::size_t>(index)] : last;
        ASSERT_EQ(Bytes(), expected) << "redo of step " << index;
    }
    EXPECT_EQ(Bytes(), last);
}

// Steps: 1 the added line, 2 the form edit with its nested Tavel change, 3 the appended stroke, 4
// the drag; the unchanged edit adds none.
TEST_F(UndoRulesTest, StepsAreNamedByTheirActionAndNestedOnesMakeOne) {
    grids.record.addLine();
    EXPECT_EQ(history.stack().undoText().toStdString(), "添加");
    // The form edit gives the entry a Tavel column: still one step.
    Edit(grids.record, 1, FormField, "2");
    EXPECT_EQ(history.stack().count(), 2);
    EXPECT_EQ(history.stack().undoText().toStdString(), "编辑");
    grids.record.AppendEntry({"PENCIL(S,1,1,5,5)", EntryType::Figure, FormulaForm::None, "", 0.0f},
                             std::nullopt);
    EXPECT_EQ(history.stack().undoText().toStdString(), "铅笔");
    // A run of slider ticks is one step; an edit that leaves the entry as it was is none.
    for (int position = 3; position <= 12; ++position)
        pencil.sliderMoved(position);
    EXPECT_EQ(history.stack().count(), 4);
    EXPECT_EQ(history.stack().undoText().toStdString(), "铅笔粗细");
    Edit(grids.record, 1, ExpressionField, grids.record.text(1, ExpressionField));
    EXPECT_EQ(history.stack().count(), 4);

    // A fresh default document gives the size the pencil had before the drag, since nothing else
    // changed it.
    const int pencilBefore = DefaultDocument().settings.sizes[PencilSize];
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(document.settings.sizes[PencilSize], pencilBefore);
    // The second and third undos remove the stroke and then the form edit, leaving the line from
    // the first step.
    history.undo();
    history.undo();
    EXPECT_TRUE(document.tavel.empty());
    EXPECT_EQ(document.record.entry(1).form, FormulaForm::None);
}

TEST_F(UndoRulesTest, TheDocumentIsModifiedExactlyAwayFromTheSavedState) {
    grids.record.addLine();
    Edit(grids.record, 1, ExpressionField, "x^2");
    // Save.
    history.documentSaved();
    // The test clears the flag itself, as the save command would after writing the file.
    state.documentModified = false;
    Edit(grids.record, 2, ExpressionField, "x^3");
    EXPECT_TRUE(state.documentModified);

    struct Move {
        const char* name;
        bool undo;
        bool modified;
    };
    // The saved state is two steps in: undo to 2 is clean, to 1 modified, redo to 2 clean, to 3
    // modified, back to 2 clean.
    const Move moves[] = {{"undo to the saved state", true, false},
                          {"undo past it", true, true},
                          {"redo to it", false, false},
                          {"redo past it", false, true},
                          {"back again", true, false}};
    for (const Move& move : moves) {
        move.undo ? history.undo() : history.redo();
        EXPECT_EQ(state.documentModified, move.modified) << move.name;
    }
    // New or Open: nothing left to undo.
    history.clear();
    EXPECT_FALSE(history.stack().canUndo());
    EXPECT_FALSE(history.stack().canRedo());
}

class UndoBoundTest : public UndoRulesTest {
protected:
    // The default step limit with the default memory limit, so the step count is what bounds the
    // history here.
    UndoBoundTest() : UndoRulesTest(UndoHistory::DefaultStepLimit) {}
};

TEST_F(UndoBoundTest, TheHistoryKeepsTheNewest200Steps) {
    for (int step = 0; step < 250; ++step)
        grids.record.addLine();
    // 250 steps against a limit of 200: the 50 oldest are dropped, the newest kept.
    EXPECT_EQ(history.stack().count(), UndoHistory::DefaultStepLimit);
    int undone = 0;
    while (history.stack().canUndo()) {
        history.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 200);
    // The first step made two entries of an empty record; 49 more were not undone.
    EXPECT_EQ(document.record.size(), 51u);
}

// About 3 KB per step against a bound of 64 KB.
class UndoMemoryTest : public UndoRulesTest {
protected:
    // A step limit of 200 is never reached by 60 steps, so only the 64 KB bound can drop them.
    UndoMemoryTest() : UndoRulesTest(200, 64 * 1024) {}
};

TEST_F(UndoMemoryTest, TheOldestStepsGoFirstWhenTheHistoryOutgrowsItsMemory) {
    // Each appended entry carries 3000 bytes, so each step costs about 3 KB.
    const std::string longText(3000, 'x');
    std::vector<std::string> before;
    for (int step = 0; step < 60; ++step) {
        before.push_back(Bytes());
        grids.record.AppendEntry({longText, EntryType::Function, FormulaForm::Normal, "", 0.0f},
                                 std::nullopt);
        // The save comes after the 51st append, so the saved document is the one with 51 entries
        // added.
        if (step == 50) {
            history.documentSaved();
            state.documentModified = false;
        }
    }
    EXPECT_LE(history.memoryUsed(), std::size_t{64 * 1024});
    const int kept = history.stack().count();
    // 64 KB over about 3 KB a step leaves roughly 21 steps, well inside 10 to 30.
    EXPECT_GT(kept, 10);
    EXPECT_LT(kept, 30);
    // A step costs about what it holds, not what the document holds.
    EXPECT_LT(history.memoryUsed() / std::size_t(kept), std::size_t{4000});
    for (int index = kept; index > 0; --index) {
        history.undo();
        // With kept = 21, the first undo (index 21) gives before[59], and index 13 gives
        // before[51], the saved state, the one place where the flag is off.
        EXPECT_EQ(Bytes(), before[std::size_t(60 - kept + index - 1)]);
        EXPECT_EQ(state.documentModified, 60 - kept + index - 1 != 51) << index;
    }
    // The dropped oldest steps cannot be undone, so the document cannot go back past them.
    EXPECT_FALSE(history.stack().canUndo());
}

// Through the application: the Edit menu, the Save and New commands.
class UndoMenuTest : public ShellTest {
protected:
    UndoMenuTest() {
        // The template file holds the default document before the application starts, so each case
        // begins on a known document.
        WriteDocumentFile(NormalTemplate(), DefaultDocument(), DocumentKind::Template);
        Start();
    }
    QAction& Undo() { return *app->mainWindow().actions().undo; }
    QAction& Redo() { return *app->mainWindow().actions().redo; }
    RecordGridRules& Record() {
        return app->mainWindow().toolWindows()->drawingRecord().grids().record;
    }
};

TEST_F(UndoMenuTest, TheEditMenuNamesTheStepAndFollowsSaveAndNew) {
    EXPECT_FALSE(Undo().isEnabled());
    EXPECT_FALSE(Redo().isEnabled());
    Record().addLine();
    EXPECT_TRUE(Undo().isEnabled());
    // The menu text joins the command, the step's name and the mnemonic.
    EXPECT_EQ(Undo().text(), QStringLiteral("撤销 添加(&U)"));

    // The save dialog is answered with a path in the fixture's folder, so Save writes without
    // asking the user.
    dialogs.fileAnswers = {folder.file("a.mvr")};
    app->mainWindow().actions().save->trigger();
    ASSERT_FALSE(app->state().documentModified);
    Undo().trigger();
    EXPECT_TRUE(app->document().record.empty());
    EXPECT_TRUE(app->state().documentModified);
    EXPECT_EQ(Redo().text(), QStringLiteral("重做 添加(&R)"));
    // The added line was the only step, so after undoing it nothing is left to undo.
    EXPECT_FALSE(Undo().isEnabled());
    Redo().trigger();
    // Adding a line to an empty record makes two entries, so redo brings back two.
    EXPECT_EQ(app->document().record.size(), 2u);
    EXPECT_FALSE(app->state().documentModified);

    // New clears the history, and the texts fall back to the command alone.
    app->mainWindow().actions().newDocument->trigger();
    EXPECT_FALSE(Undo().isEnabled());
    EXPECT_FALSE(Redo().isEnabled());
    EXPECT_EQ(Undo().text(), QStringLiteral("撤销(&U)"));
}

TEST_F(UndoMenuTest, UndoingAPencilStrokeTakesItOffTheCanvas) {
    app->mainWindow().actions().draw->trigger();
    // A deep copy, so later painting on the canvas cannot change what is compared.
    const QImage drawn = app->canvas().image().copy();
    Record().AppendEntry({"PENCIL(S,10,10,60,60)", EntryType::Figure, FormulaForm::None, "", 0.0f},
                         std::nullopt);
    app->mainWindow().actions().draw->trigger();
    ASSERT_NE(app->canvas().image(), drawn);
    Undo().trigger();
    // Only the undo runs here, with no Draw triggered, yet the canvas is back to its earlier
    // image.
    EXPECT_EQ(app->canvas().image(), drawn);
    Redo().trigger();
    EXPECT_NE(app->canvas().image(), drawn);
}

TEST_F(UndoMenuTest, TheDefaultsADrawGivesAParametricEntryAreAStepOfTheirOwn) {
    // The entry starts with an empty domain and a span of 0, which the Draw fills in.
    Record().AppendEntry({"cos(t);sin(t)", EntryType::Parametric, FormulaForm::Normal, "", 0.0f},
                         std::nullopt);
    dialogs.fileAnswers = {folder.file("p.mvr")};
    app->mainWindow().actions().save->trigger();
    // Saved before the draw, so the defaults it gives are the one step past the saved state.
    app->mainWindow().actions().draw->trigger();
    const DrawEntry drawn = app->document().record.entry(1);
    ASSERT_EQ(drawn.domain, "(0,100)");
    EXPECT_EQ(Undo().text(), QStringLiteral("撤销 绘图(&U)"));
    // A Draw leaves the modified flag as it always has.
    EXPECT_FALSE(app->state().documentModified);

    Undo().trigger();
    EXPECT_EQ(app->document().record.entry(1).domain, "");
    EXPECT_EQ(app->document().record.entry(1).span, 0.0f);
    EXPECT_FALSE(app->state().documentModified);
    // The Redraws after undoing and redoing the entry give it its defaults again but keep the
    // step that did so first.
    Undo().trigger();
    // Undo removes the appended entry and redo adds it again; its draw step stays on the redo
    // side, as its name shows.
    Redo().trigger();
    EXPECT_EQ(Redo().text(), QStringLiteral("重做 绘图(&R)"));
    Redo().trigger();
    EXPECT_EQ(app->document().record.entry(1), drawn);
    // Redoing the draw step moves the document one step past the saved state, so the flag is set
    // this time.
    EXPECT_TRUE(app->state().documentModified);
}

} // namespace
} // namespace mivaro::testing
