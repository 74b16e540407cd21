/*
 * Keeps one document thickness and the slider, box and preview that show it in step. Slider moves
 * and box edits both end in store, which opens an undo step when a change log is set, writes the
 * thickness and marks the document modified. refresh only copies the thickness into the view and
 * writes nothing back.
 */
#include "tools/ThicknessRow.h"

#include "document/Document.h"
#include "document/DocumentChange.h"
#include "document/NumberText.h"
#include "render/CoordinateMapper.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace mivaro {
namespace {

// The slider's position for a number: truncated toward zero, kept within the slider's range.
int SliderPosition(double number) {
    // Clamping happens in double before the cast, so a huge typed number cannot overflow int. For
    // example, 7.9 gives 7, -3 gives 1 and 35 gives 20.
    const double clamped = std::clamp(std::trunc(number), double(ThicknessRow::Smallest),
                                      double(ThicknessRow::Largest));
    return static_cast<int>(clamped);
}

} // namespace

ThicknessRow::ThicknessRow(int& thickness, bool& documentModified)
    : thickness_(thickness), documentModified_(documentModified) {
    refresh();
}

void ThicknessRow::sliderMoved(int position) {
    position = std::clamp(position, Smallest, Largest);
    view_.box = std::to_string(position);
    store(position);
}

void ThicknessRow::boxEdited(const std::string& text) {
    const double number = LeadingNumber(text);
    // A box reading "25" is replaced by "20". Text whose number is below 20, or no more than
    // Tolerance above it, stays as typed, while the slider position is still clamped to the range
    // 1 to 20.
    view_.box = number - Largest > Tolerance ? std::to_string(Largest) : text;
    store(SliderPosition(number));
}

void ThicknessRow::refresh() {
    view_.slider = std::clamp(thickness_, Smallest, Largest);
    view_.box = std::to_string(thickness_);
    // A thickness read from a file may be anything; the preview only needs to be drawable.
    view_.preview = std::clamp(thickness_, 0, 1000) + 1;
}

void ThicknessRow::setChangeLog(ChangeLog* log, const Document& document, std::string caption) {
    changeLog_ = log;
    document_ = &document;
    caption_ = std::move(caption);
}

void ThicknessRow::store(int position) {
    std::optional<SettingsStep> step;
    // The step object exists from before the view and the thickness change until store returns.
    if (changeLog_)
        step.emplace(changeLog_, *document_, caption_, true, caption_);
    view_.slider = position;
    view_.preview = position + 1;
    thickness_ = position;
    documentModified_ = true;
}

} // namespace mivaro
