#pragma once

#include "record/EntryAppender.h"

namespace mivaro {

// The tools and the design window's pages are given their AppendEntry when they are created,
// before the drawing record window that provides it; this hands their entries on to it.
class ForwardingEntryAppender final : public EntryAppender {
public:
    void forwardTo(EntryAppender& recordWindow) { recordWindow_ = &recordWindow; }

    // Entries come from user input, which starts only after the record window is forwarded to.
    std::size_t AppendEntry(const DrawEntry& entry,
                            const std::optional<TavelTexts>& tavel) override {
        return recordWindow_ ? recordWindow_->AppendEntry(entry, tavel) : 0;
    }

private:
    EntryAppender* recordWindow_ = nullptr;
};

} // namespace mivaro
