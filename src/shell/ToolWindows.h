#pragma once

#include <array>
#include <vector>

class QDialog;
class QDockWidget;
class QMainWindow;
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

    // Places the windows around the main window's area, clear of the canvas's centre and of
    // both axis arrows: the tools and the design window at the left, the two settings windows
    // in the right-hand corners, the drawing record along the bottom.
    void placeAround(const QWidget& mainWindow);
    // The drawing record window along the main window's bottom, 300 pixels narrower. Not while
    // docked.
    void fitDrawingRecord(const QWidget& mainWindow);
    void showAll();
    void hideAll();
    // Shows or hides one window; a docked window takes its dock with it.
    void setShown(ToolWindow& window, bool shown);

    // Docked: the five sit in docks around the canvas of `mainWindow`; otherwise they float.
    bool isDocked() const { return !docks_.empty(); }
    void setDocked(QMainWindow& mainWindow, bool docked);
    // Puts the windows back where a first start puts them, all shown.
    void resetLayout(QMainWindow& mainWindow);

    // The user's layout: each window's place, size and visibility, and the docking.
    void saveLayout(const QMainWindow& mainWindow) const;
    // Docks the windows when the user left them docked, as they were; false otherwise. Called
    // before the main window shows: docks needing more room than its designed size would make
    // it grow afterwards, and the window manager would then leave it unmaximised.
    bool restoreDocking(QMainWindow& mainWindow);
    // The floating places, sizes and visibility; false when nothing was saved yet. True at once
    // when restoreDocking docked the windows.
    bool restoreLayout(QMainWindow& mainWindow);

private:
    ToolsWindow* tools_;
    GeneralOptionsWindow* generalOptions_;
    ColourSelectionWindow* colourSelection_;
    DesignWindow* design_;
    DrawingRecordWindow* drawingRecord_;
    // In modalOrder's order; empty while the windows float.
    std::vector<QDockWidget*> docks_;
};

} // namespace mivaro
