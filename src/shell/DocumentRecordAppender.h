#pragma once

#include "record/EntryAppender.h"

namespace mivaro {

struct ApplicationState;
struct Document;

// AppendEntry straight into the document, for as long as the drawing record window does not
// append entries itself: the entry (and its Tavel column) joins the document and marks it
// modified, but no grid shows it until the next RefreshWindows. The record window's own
// appender takes its place in MivaroApplication.
class DocumentRecordAppender final : public EntryAppender {
public:
    DocumentRecordAppender(Document& document, ApplicationState& state)
        : document_(document), state_(state) {}

    std::size_t AppendEntry(const DrawEntry& entry,
                            const std::optional<TavelTexts>& tavel) override;

private:
    Document& document_;
    ApplicationState& state_;
};

} // namespace mivaro
