#pragma once

#include "record/RecordGridRules.h"
#include "record/TavelGridRules.h"
#include "record/VariableGridRules.h"

namespace mivaro {

// The rules of the three grids of the window "绘图记录", tied together: the record grid keeps
// the Tavel data in step with the entries, and a change of the variables changes the record
// grid's diagnoses.
struct DrawingRecordGrids {
    DrawingRecordGrids(Document& document, ApplicationState& state, Dialogs& dialogs,
                       const TextCodec& codec);
    DrawingRecordGrids(const DrawingRecordGrids&) = delete;
    DrawingRecordGrids& operator=(const DrawingRecordGrids&) = delete;

    // RefreshWindows steps 1 to 3, after the document was replaced.
    void refresh();
    // Where the three grids record their changes of the document, so that they can be undone.
    void setChangeLog(ChangeLog* log);

    TavelGridRules tavel;
    VariableGridRules variables;
    RecordGridRules record;
};

} // namespace mivaro
