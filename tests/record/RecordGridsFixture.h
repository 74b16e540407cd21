/*
 * Builds a default document, an application state, scripted dialogs and a codec, and wires them
 * into one DrawingRecordGrids whose record, variable and tavel grids the tests reach through
 * references. The helpers drive a grid the way a user would: they edit a cell, delete at the
 * cursor, or read back a line or the label column. Tests that change the document directly must
 * call Refresh before they read the grids. A delete only goes through once its answer has been
 * queued in the scripted dialogs.
 */
#pragma once

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "platform/Gb18030Codec.h"
#include "record/DrawingRecordGrids.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mivaro::testing {

// The three grids over a document of their own, with scripted dialogs.
class RecordGridsTest : public ::testing::Test {
protected:
    // One edit needs begin, set text and end in this order, because the grid only acts on the text
    // once endEdit is called.
    static void Edit(GridRules& grid, int line, int field, const std::string& text) {
        grid.beginEdit(line, field);
        grid.setEditText(text);
        grid.endEdit();
    }
    // "删除" at a cell, answering the question with `answer`.
    void Delete(GridRules& grid, int line, int field, MessageResult answer) {
        // The answer is queued before the delete because deleteAtCursor may ask a question, and
        // the scripted dialogs reply from this queue.
        dialogs.answers.push_back(answer);
        grid.moveCursor(line, field);
        grid.deleteAtCursor();
    }
    static std::vector<std::string> Line(const GridRules& grid, int line) {
        std::vector<std::string> texts;
        for (int field = 0; field < grid.fieldCount(); ++field)
            texts.push_back(grid.text(line, field));
        return texts;
    }
    static std::vector<std::string> Labels(const GridRules& grid) {
        std::vector<std::string> labels;
        // Lines are counted from 1, and field 0 holds each line's label.
        for (int line = 1; line <= grid.lineCount(); ++line)
            labels.push_back(grid.text(line, 0));
        return labels;
    }
    // Tavel columns as entry numbers.
    std::vector<int> TavelEntries() const {
        std::vector<int> numbers;
        for (const TavelColumn& column : document.tavel.columns())
            numbers.push_back(column.entryNumber);
        return numbers;
    }
    // Entry i gets the expression "x*i", so AddEntries(2) appends "x*1" and "x*2".
    void AddEntries(int count, EntryType type = EntryType::Function) {
        for (int i = 1; i <= count; ++i)
            document.record.append({"x*" + std::to_string(i), type, FormulaForm::Normal, "", 0.0f});
    }
    void AddTavelColumn(int entryNumber, double firstSlot) {
        TavelColumn column;
        column.entryNumber = entryNumber;
        column.coefficients[0] = firstSlot;
        document.tavel.append(column);
    }
    // The grids show the document as it is now (RefreshWindows).
    void Refresh() { grids.refresh(); }

    Document document = DefaultDocument();
    ApplicationState state;
    ScriptedDialogs dialogs;
    Gb18030Codec codec;
    // Declared after document, state, dialogs and codec so that those are built before the grids
    // take them; the three references below must come after grids for the same reason.
    DrawingRecordGrids grids{document, state, dialogs, codec};
    RecordGridRules& record = grids.record;
    VariableGridRules& variables = grids.variables;
    TavelGridRules& tavel = grids.tavel;
};

} // namespace mivaro::testing
