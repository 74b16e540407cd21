#pragma once

#include "record/EntryAppender.h"

namespace mivaro {

struct ApplicationState;
struct Document;

// The AppendEntry the tools and the design window's pages are given when they are created,
// before the drawing record window exists. Once forwarded, every entry goes to the record
// window's AppendEntry. Until then an entry (and its Tavel column) goes straight into the
// document and marks it modified; no grid shows it before the next RefreshWindows.
class DocumentRecordAppender final : public EntryAppender {
public:
    DocumentRecordAppender(Document& document, ApplicationState& state)
        : document_(document), state_(state) {}

    void forwardTo(EntryAppender* recordWindow) { recordWindow_ = recordWindow; }

    std::size_t AppendEntry(const DrawEntry& entry,
                            const std::optional<TavelTexts>& tavel) override;

private:
    Document& document_;
    ApplicationState& state_;
    EntryAppender* recordWindow_ = nullptr;
};

} // namespace mivaro
