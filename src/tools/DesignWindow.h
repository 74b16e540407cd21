#pragma once

#include "document/ApplicationState.h"
#include "platform/ToolWindow.h"
#include "tools/ColourPickRules.h"
#include "tools/DesignLibraries.h"
#include "tools/FigureGrid.h"
#include "tools/FunctionPageRules.h"
#include "tools/ParametricPageRules.h"
#include "tools/PicturePageRules.h"
#include "tools/TextTool.h"
#include "tools/ThicknessRow.h"
#include "tools/ToolSelection.h"
#include "tools/ToolTargets.h"

class QTabWidget;

namespace mivaro {

class BrushPage;
class ColourPickPage;
class FigurePage;
class FunctionPage;
class ParametricPage;
class PicturePage;
class StrokeSizesPage;
class TextPage;
struct WindowContext;

// "设计": the input pages of the tools, from which entries are added to the record. Owns the
// rules of its pages; the canvas tools read the thickness, pick and text rules from here.
class DesignWindow final : public ToolWindow {
    Q_OBJECT
public:
    DesignWindow(WindowContext& context, ToolTargets targets, DesignLibraries libraries,
                 QWidget* owner);
    ~DesignWindow() override;

    // Shows the pencil and eraser sizes, the original colour and the parameter name
    // (a step of RefreshWindows).
    void refresh();
    // The function page's library list is filled again ("函数处理" closed with "关闭").
    void refillFunctionList();
    // Turns to the function page (the fourth).
    void showFunctionPage();
    // Turns to the page of a tool just chosen on the toolbar.
    void showPageForTool(ToolKind tool);
    DesignPage currentPage() const;
    QTabWidget& tabs() { return *tabs_; }

    // Shown: its View item is checked. Hidden tool windows keep their values.
    bool isShownByUser() const { return !isHidden(); }

    ThicknessRow& pencilThickness() { return pencil_; }
    ThicknessRow& eraserThickness() { return eraser_; }
    ColourPickRules& colourPick() { return colourPick_; }
    PointerFeedback& pointerFeedback() { return pointerFeedback_; }
    TextTool& textTool() { return text_; }
    FunctionPageRules& function() { return function_; }
    FigureGrid& figure() { return figure_; }
    ParametricPageRules& parametric() { return parametric_; }
    PicturePageRules& picture() { return picture_; }

    StrokeSizesPage& strokeSizesPage() { return *strokeSizesPage_; }
    ColourPickPage& colourPickPage() { return *colourPickPage_; }
    TextPage& textPage() { return *textPage_; }
    FunctionPage& functionPage() { return *functionPage_; }
    FigurePage& figurePage() { return *figurePage_; }
    ParametricPage& parametricPage() { return *parametricPage_; }
    PicturePage& picturePage() { return *picturePage_; }

private:
    // Under the function and parametric pages' boxes: what the typed text will be read as.
    void showTypedFindings();

    WindowContext& context_;
    ThicknessRow pencil_;
    ThicknessRow eraser_;
    ColourPickRules colourPick_;
    PointerFeedback pointerFeedback_;
    TextTool text_;
    FunctionPageRules function_;
    FigureGrid figure_;
    ParametricPageRules parametric_;
    PicturePageRules picture_;

    QTabWidget* tabs_;
    StrokeSizesPage* strokeSizesPage_;
    ColourPickPage* colourPickPage_;
    BrushPage* brushPage_;
    TextPage* textPage_;
    FunctionPage* functionPage_;
    FigurePage* figurePage_;
    ParametricPage* parametricPage_;
    PicturePage* picturePage_;
};

} // namespace mivaro
