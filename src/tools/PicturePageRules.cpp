/*
 * Holds the picture page's values and turns them into an IMAGE entry. Choosing a picture, by file
 * or from the library, goes through take, which measures it and resets the size. Typing only
 * stores text, while choices and placements notify the page.
 */
#include "tools/PicturePageRules.h"

#include "document/ApplicationState.h"
#include "entries/EntrySyntax.h"
#include "platform/Dialogs.h"
#include "platform/FileStore.h"
#include "record/EntryAppender.h"

namespace mivaro {

PicturePageRules::PicturePageRules(ApplicationState& state, Dialogs& dialogs,
                                   const FileStore& files, EntryAppender& appender,
                                   std::function<std::optional<PictureChoice>()> browseLibrary)
    : state_(state), dialogs_(dialogs), files_(files), appender_(appender),
      browseLibrary_(std::move(browseLibrary)) {}

void PicturePageRules::browseFiles() {
    const std::optional<std::string> path = dialogs_.openFileName(
        dialogs_.translate("PicturePageRules", OpenDialogFilter),
        dialogs_.translate("PicturePageRules", OpenDialogTitle), previewFile_);
    // A cancelled dialog changes nothing.
    if (!path)
        return;
    position_ = "0,0";
    take(*path, *path);
}

void PicturePageRules::chooseFromLibrary() {
    // With no library browser given, the button does nothing.
    if (!browseLibrary_)
        return;
    const std::optional<PictureChoice> choice = browseLibrary_();
    if (!choice)
        return;
    take(choice->reference(), choice->path);
}

void PicturePageRules::take(const std::string& file, const std::string& path) {
    file_ = file;
    previewFile_ = path;
    // Cleared first, so a file that cannot be read or measured leaves 0 by 0 and the size text
    // "0*0". A 640 by 480 picture gives "640*480".
    naturalSize_ = {};
    const FileRead picture = files_.read(path, MostPictureBytes);
    if (picture.status == ReadStatus::Read)
        if (const std::optional<PictureSize> size = MeasurePicture(picture.bytes))
            naturalSize_ = *size;
    size_ = std::to_string(naturalSize_.width) + "*" + std::to_string(naturalSize_.height);
    changed.notify();
}

void PicturePageRules::editFile(const std::string& text) {
    file_ = text;
}

void PicturePageRules::editPosition(const std::string& text) {
    position_ = text;
}

void PicturePageRules::editSize(const std::string& text) {
    size_ = text;
}

void PicturePageRules::setTransparent(bool checked) {
    transparent_ = checked;
    changed.notify();
}

void PicturePageRules::setTransparentColour(int colour) {
    // Keeps the low 24 bits: 0x12345678 becomes 0x345678.
    transparentColour_ = colour & 0xFFFFFF;
    changed.notify();
}

void PicturePageRules::placed(const std::string& position, const std::optional<std::string>& size) {
    position_ = position;
    // A placement without a drag keeps the size already typed or measured.
    if (size)
        size_ = *size;
    changed.notify();
}

std::string PicturePageRules::entryText() const {
    // The size text is split at '*', so "640*480" gives "640" and "480". The colour is written
    // only while transparent is checked.
    const std::vector<std::string> size = SplitFields(size_, '*');
    return ImageEntryText(file_, position_, FieldAt(size, 0), FieldAt(size, 1),
                          transparent_ ? std::optional<int>(transparentColour_) : std::nullopt);
}

void PicturePageRules::add() {
    // A picture entry has no form, no domain, a span of 0 and no Tavel texts.
    appender_.AppendEntry({entryText(), EntryType::Figure, FormulaForm::None, std::string(), 0.0f},
                          std::nullopt);
    state_.documentModified = true;
}

} // namespace mivaro
