/*
 * Keeps the list lines, the selected index and the name-or-number mode for one library. The lines
 * are rebuilt whenever the mode changes, and confirm pairs the selected line's text with the
 * item's path.
 */
#include "library/PictureLibraryBrowser.h"

namespace mivaro {

PictureLibraryBrowser::PictureLibraryBrowser(const PictureLibrary& library)
    : library_(library), selected_(library.empty() ? -1 : 0) {
    useNumbers(false);
}

std::string PictureLibraryBrowser::preview() const {
    return selected_ < 0 ? std::string() : library_[static_cast<std::size_t>(selected_)].path;
}

void PictureLibraryBrowser::select(int index) {
    // Rows outside the library, such as -1, leave the selection as it was.
    if (index >= 0 && index < static_cast<int>(library_.size()))
        selected_ = index;
}

void PictureLibraryBrowser::useNumbers(bool numbers) {
    numbers_ = numbers;
    lines_.clear();
    for (std::size_t i = 0; i < library_.size(); ++i)
        lines_.push_back(numbers ? std::to_string(i + 1) : library_[i].name);
}

std::optional<PictureChoice> PictureLibraryBrowser::confirm() const {
    if (selected_ < 0)
        return std::nullopt;
    // lineText is the line as shown, so in number mode the third item's reference() is "<3>".
    return PictureChoice{lines_[static_cast<std::size_t>(selected_)],
                         library_[static_cast<std::size_t>(selected_)].path};
}

} // namespace mivaro
