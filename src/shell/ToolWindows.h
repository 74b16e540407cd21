#pragma once

#include <array>

class QDialog;
class QWidget;

namespace mivaro {

class ColourSelectionWindow;
class DesignWindow;
class DrawingRecordWindow;
class GeneralOptionsWindow;
class ToolWindow;
class ToolsWindow;
struct DesignLibraries;
struct ToolTargets;
struct WindowContext;

// The five floating tool windows. They are children of the main window, which destroys them;
// this set only knows them and applies what concerns all five.
class ToolWindows {
public:
    // Creates the windows in order: tools, general options, colour selection, design, drawing
    // record. Each reads the document into its controls. The design window's pages draw on and
    // record into `targets` and use the libraries.
    ToolWindows(WindowContext& context, const ToolTargets& targets,
                const DesignLibraries& libraries, QWidget* owner);

    ToolsWindow& tools() { return *tools_; }
    GeneralOptionsWindow& generalOptions() { return *generalOptions_; }
    ColourSelectionWindow& colourSelection() { return *colourSelection_; }
    DesignWindow& design() { return *design_; }
    DrawingRecordWindow& drawingRecord() { return *drawingRecord_; }

    // The order in which a modal window disables and enables the five.
    std::array<ToolWindow*, 5> modalOrder() const;

    // Opens `dialog` modally with the five disabled meanwhile; its result.
    int runModal(QDialog& dialog);

    // RefreshWindows: rewrites the windows' controls from the document after it was replaced.
    void refresh();

    // Places the windows around the main window's area.
    void placeAround(const QWidget& mainWindow);
    // The drawing record window along the main window's bottom, 300 pixels narrower.
    void fitDrawingRecord(const QWidget& mainWindow);
    void showAll();
    void hideAll();

private:
    ToolsWindow* tools_;
    GeneralOptionsWindow* generalOptions_;
    ColourSelectionWindow* colourSelection_;
    DesignWindow* design_;
    DrawingRecordWindow* drawingRecord_;
};

} // namespace mivaro
