#pragma once

#include <cstddef>
#include <functional>

namespace mivaro {

class Canvas;
class CompiledExpressions;
class CoordinateMapper;
class DrawMonitor;
class FileStore;
struct FillMemory;
class PictureFiles;
struct ApplicationState;
struct Document;

// What the drawing of one entry works with. The document is writable because a parametric
// entry without a range or step gets the defaults written back.
struct EntryDrawContext {
    Canvas& canvas;
    const CoordinateMapper& mapper;
    Document& document;
    const ApplicationState& state;
    DrawMonitor& monitor;
    const FileStore* files = nullptr; // reads picture files; without it pictures are skipped
    // Entry `number` was changed by the Draw (the record grid shows it again).
    const std::function<void(std::size_t number)>& entryChanged;
    // Neighbouring curve samples are not joined across a pole (see CurvePlotter).
    bool breakAtPoles = false;
    // A LEGEND entry was drawn; later ones in the same Draw are skipped.
    bool legendDrawn = false;
    // The Draw's picture files, read once each; without them every picture entry reads its file.
    PictureFiles* pictures = nullptr;
    // The Draw's memory for fills; without it each fill takes its own.
    FillMemory* fillMemory = nullptr;
    // Expressions compiled by earlier Draws; without them every curve compiles its own.
    CompiledExpressions* compiledExpressions = nullptr;
};

} // namespace mivaro
