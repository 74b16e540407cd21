#pragma once

#include "document/ApplicationState.h"

#include <optional>
#include <string>
#include <vector>

namespace mivaro {

// The picture taken in "浏览图片库".
struct PictureChoice {
    std::string lineText; // the chosen line: the item's name, or its number
    std::string path;     // the item's stored path, from which the picture is loaded

    // How a picture entry refers to the item: "<" + the line's text + ">".
    std::string reference() const { return "<" + lineText + ">"; }

    bool operator==(const PictureChoice&) const = default;
};

// The rules of "浏览图片库": the list of names or numbers, the selected item, the choice.
class PictureLibraryBrowser {
public:
    // Lists the names, the first line selected.
    explicit PictureLibraryBrowser(const PictureLibrary& library);

    const std::vector<std::string>& lines() const { return lines_; }
    int selected() const { return selected_; } // -1 for an empty library
    bool showsNumbers() const { return numbers_; }
    // The picture file of the selected item; empty when none.
    std::string preview() const;

    void select(int index);
    // "使用编号" (true) or "使用名称" (false); the selection stays.
    void useNumbers(bool numbers);
    // "确定": the selected item, or nothing for an empty library.
    std::optional<PictureChoice> confirm() const;

private:
    const PictureLibrary& library_;
    std::vector<std::string> lines_;
    int selected_;
    bool numbers_ = false;
};

} // namespace mivaro
