/*
 * Ties the three grids' rules together, handing the record grid the Tavel rules and passing the
 * change log and refreshes to all three.
 */
#include "record/DrawingRecordGrids.h"

namespace mivaro {

DrawingRecordGrids::DrawingRecordGrids(Document& document, ApplicationState& state,
                                       Dialogs& dialogs, const TextCodec& codec)
    : tavel(document, state, dialogs), variables(document, state, dialogs),
      record(document, state, dialogs, codec, tavel) {
    // The callback captures this, which is why copying is deleted: a copy would notify the
    // original's record grid.
    variables.setVariablesChanged([this] { record.diagnosesChanged(); });
}

void DrawingRecordGrids::setChangeLog(ChangeLog* log) {
    tavel.setChangeLog(log);
    variables.setChangeLog(log);
    record.setChangeLog(log);
}

void DrawingRecordGrids::refresh() {
    variables.refresh();
    tavel.refresh();
    record.refresh();
}

} // namespace mivaro
