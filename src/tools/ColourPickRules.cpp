/*
 * Keeps the colour-pick state and writes picks into the document's colour slots, notifying after
 * each change so the pages redraw; PointerFeedback keeps the last colour and position under the
 * pointer.
 */
#include "tools/ColourPickRules.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "document/DocumentChange.h"
#include "platform/TranslatableText.h"

namespace mivaro {

ColourPickRules::ColourPickRules(Document& document, ApplicationState& state)
    : document_(document), state_(state) {
    refresh();
}

void ColourPickRules::chooseTarget(int index) {
    // Out-of-range indices, such as -1 from an emptied box, are ignored and keep the current
    // target.
    if (index < 0 || index >= TargetCount)
        return;
    targetIndex_ = index;
    originalColour_ = document_.settings.colours[std::size_t(index)];
    changed.notify();
}

void ColourPickRules::refresh() {
    originalColour_ = document_.settings.colours[ForegroundColour];
    changed.notify();
}

int ColourPickRules::pick(int colour, bool designWindowShown) {
    // With the design window hidden, the chosen target is not used.
    const int index = designWindowShown ? targetIndex_ : ForegroundColour;
    // The step is created before the slot is written and lives until the function returns.
    const SettingsStep step(changeLog_, document_, QT_TRANSLATE_NOOP("UndoCaption", "取色"));
    document_.settings.colours[std::size_t(index)] = colour;
    if (designWindowShown)
        originalColour_ = colour;
    state_.documentModified = true;
    changed.notify();
    // Slots count from 1 for the caller: index 2 returns 3.
    return index + 1;
}

void PointerFeedback::show(int colour, int x, int y) {
    colour_ = colour;
    // Position 12, 40 becomes "12,40".
    position_ = std::to_string(x) + "," + std::to_string(y);
    changed.notify();
}

} // namespace mivaro
