#pragma once

#include "diagnosis/EntryDiagnosis.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mivaro {

class ChangeLog;

// Told about every change of what a grid shows. Insertions, removals and resets arrive as a
// pair around the change of the document, as Qt's item models need them.
class GridListener {
public:
    virtual ~GridListener() = default;
    virtual void linesAboutToBeInserted(int first, int last) = 0;
    virtual void linesInserted() = 0;
    virtual void linesAboutToBeRemoved(int first, int last) = 0;
    virtual void linesRemoved() = 0;
    // The texts or marks of lines first..last changed.
    virtual void linesChanged(int first, int last) = 0;
    virtual void aboutToReset() = 0;
    virtual void reset() = 0;
};

// A cell of a grid; line 0 means none.
struct GridCell {
    int line = 0;
    int field = 0;

    bool operator==(const GridCell&) const = default;
};

// The rules of one grid of the drawing record window, without any widget. A grid is a list of
// lines, numbered from 1 like the entries, variables and Tavel columns they show (the record's and
// the Tavel grid's rows, the variables grid's columns); each line has the same fields, numbered
// from 0 (the grid's columns, or the variables grid's two rows). What a cell shows is derived
// from the document every time it is asked, so the grid holds no copy of the data.
//
// Tests and the Qt model drive a grid through the same edit API: beginEdit, setEditText and
// endEdit for a cell edit, addLine where the grid has "添加", deleteAtCursor for "删除".
class GridRules {
public:
    virtual ~GridRules() = default;

    virtual int lineCount() const = 0;
    virtual int fieldCount() const = 0;
    virtual std::string text(int line, int field) const = 0;
    virtual std::string fieldHeading(int field) const = 0;
    virtual bool isEditable(int field) const { return field >= 0 && field < fieldCount(); }
    // Why the line's entry draws nothing or less than its text says (only the record grid
    // knows), and the field that shows it; -1 for none.
    virtual EntryDiagnosis diagnosis(int) const { return {}; }
    virtual int markedField() const { return -1; }
    // A colour shown as a swatch at the start of the cell (the record grid's expressions).
    virtual std::optional<int> swatchColour(int /*line*/, int /*field*/) const {
        return std::nullopt;
    }
    // The characters of a cell (code points, [from, to)) that the line's findings concern.
    virtual std::vector<std::pair<std::size_t, std::size_t>> underlined(int, int) const {
        return {};
    }

    // The grid's current cell (gridCursor): where an edit ends and what "删除" acts on.
    void moveCursor(int line, int field) { cursor_ = {line, field}; }
    GridCell cursor() const { return cursor_; }

    // Opens an editor on the cell, which becomes the current cell; the editor starts with the
    // cell's text.
    void beginEdit(int line, int field);
    // What the user typed or chose in the open editor.
    void setEditText(std::string text);
    // Closes the editor and applies the grid's end-of-edit rules to the current cell. Nothing
    // happens without an open editor.
    void endEdit();
    // "删除": asks, then deletes at the current cell. Nothing happens without a current cell.
    void deleteAtCursor();

    // Null: nobody listens (tests of the rules alone).
    void setListener(GridListener* listener) { listener_ = listener; }
    // Where the grid's changes of the document are recorded, so that they can be undone; null:
    // nowhere.
    void setChangeLog(ChangeLog* log) { changeLog_ = log; }

protected:
    bool isDataCell(GridCell cell) const;
    ChangeLog* changeLog() const { return changeLog_; }
    virtual void finishEdit(GridCell cell, const std::string& text) = 0;
    virtual void deleteAt(GridCell cell) = 0;

    // Tell the listener, when there is one.
    void aboutToInsert(int first, int last);
    void inserted();
    void aboutToRemove(int first, int last);
    void removed();
    void changed(int first, int last);
    void changed(int line) { changed(line, line); }
    void aboutToReset();
    void resetDone();

private:
    GridListener* listener_ = nullptr;
    ChangeLog* changeLog_ = nullptr;
    GridCell cursor_;
    bool editing_ = false;
    std::string editText_;
};

} // namespace mivaro
