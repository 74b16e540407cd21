#pragma once

#include <string>
#include <vector>

namespace mivaro {

// The tool the canvas mouse handlers use; the index of the toolbar button that chose it.
enum class ToolKind : int {
    Pencil = 0,
    Eraser = 1,
    Fill = 2,
    PickColour = 3,
    Brush = 4,
    InsertText = 5,
    AddFunction = 6,
    AddFigure = 7,
    AddParametric = 8,
    AddPicture = 9,
};

struct PictureItem {
    std::string name;
    std::string path;

    bool operator==(const PictureItem&) const = default;
};

using PictureLibrary = std::vector<PictureItem>;

// Application-wide values kept beside the one document.
struct ApplicationState {
    std::string currentFileName; // empty = untitled
    bool documentModified = false;
    ToolKind currentTool = ToolKind::AddFunction;
    bool canvasHasImage = false;
    bool transformChanged = false;
    std::string runDirectory; // no trailing '/'
    PictureLibrary pictureLibrary;
};

} // namespace mivaro
