/*
 * Builds the design window: the rules objects are constructed as members from the shared document
 * and state, then the pages over them, which become tabs in the fixed DesignPage order. Style rows
 * and typed-text findings are added to the pages afterwards, because they need the pages' widgets.
 * The destructor removes the pages before the rules they use, and showPageForTool,
 * showFunctionPage and currentPage convert between tab indices and DesignPage values.
 */
#include "tools/DesignWindow.h"

#include "document/Document.h"
#include "platform/WindowContext.h"
#include "tools/BrushPage.h"
#include "tools/ColourPickPage.h"
#include "tools/FigurePage.h"
#include "tools/FunctionPage.h"
#include "tools/ParametricPage.h"
#include "tools/PicturePage.h"
#include "tools/StrokeSizesPage.h"
#include "tools/StyleRow.h"
#include "tools/TextPage.h"
#include "tools/TypedFinding.h"
#include "ui_FigurePage.h"
#include "ui_FunctionPage.h"
#include "ui_ParametricPage.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivaro {

// The rules members are declared before the page pointers, so every page here is built over rules
// that already exist; pencil_ and eraser_ are bound to the document's size slots and to the
// modified flag.
DesignWindow::DesignWindow(WindowContext& context, ToolTargets targets, DesignLibraries libraries,
                           QWidget* owner)
    : ToolWindow(tr("设计"), owner), context_(context),
      pencil_(context.document.settings.sizes[PencilSize], context.state.documentModified),
      eraser_(context.document.settings.sizes[EraserSize], context.state.documentModified),
      colourPick_(context.document, context.state),
      text_(context.document, context.state, context.dialogs, targets),
      function_(context.state, libraries.functions, targets.appender),
      figure_(context.state, targets.appender), parametric_(context.state, targets.appender),
      picture_(context.state, context.dialogs, libraries.files, targets.appender,
               std::move(libraries.browsePictures)),
      tabs_(new QTabWidget(this)), strokeSizesPage_(new StrokeSizesPage(pencil_, eraser_)),
      colourPickPage_(new ColourPickPage(colourPick_, pointerFeedback_)), brushPage_(new BrushPage),
      textPage_(new TextPage(text_, pointerFeedback_)), functionPage_(new FunctionPage(function_)),
      figurePage_(new FigurePage(figure_)), parametricPage_(new ParametricPage(parametric_)),
      picturePage_(new PicturePage(picture_, context.dialogs)) {
    // Tab order is page order: the tools' page numbers index it.
    tabs_->addTab(strokeSizesPage_, tr("铅橡填"));
    tabs_->addTab(colourPickPage_, tr("取色"));
    tabs_->addTab(brushPage_, tr("刷子"));
    tabs_->addTab(textPage_, tr("文字"));
    tabs_->addTab(functionPage_, tr("函数"));
    tabs_->addTab(figurePage_, tr("图形"));
    tabs_->addTab(parametricPage_, tr("参数方程"));
    tabs_->addTab(picturePage_, tr("图片"));
    // The tab widget takes the window title as its accessible name.
    tabs_->setAccessibleName(windowTitle());
    // All eight captions show: the window is as wide as they need.
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideNone);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(tabs_);
    // Shown again by refresh, since the document's parameter name can change after the window is
    // built.
    parametricPage_->showParameterName(context.document.settings.parameterName);
    // Filled once here; refillFunctionList fills it again later.
    function_.fillLibraryList();
    // Each curve or figure may have its own name, colour and width.
    StyleRow::InsertAbove(*functionPage_->ui().pageLayout, *functionPage_->ui().add,
                          *new StyleRow(function_.style, context.dialogs, true, functionPage_));
    // Each row goes above its page's add button and edits that page's style fields; the figure
    // page passes false where the two curve pages pass true.
    StyleRow::InsertAbove(*parametricPage_->ui().pageLayout, *parametricPage_->ui().add,
                          *new StyleRow(parametric_.style, context.dialogs, true, parametricPage_));
    StyleRow::InsertAbove(*figurePage_->ui().pageLayout, *figurePage_->ui().add,
                          *new StyleRow(figure_.style, context.dialogs, false, figurePage_));
    // Comes last because the findings look up their boxes by object name inside pages that must
    // already be set up.
    showTypedFindings();
}

void DesignWindow::showTypedFindings() {
    // findChild answers null when no child has that name, so each finding below is built only if
    // all of its boxes are found.
    const auto box = [](QWidget* page, const char* name) {
        return page->findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    QLineEdit* expression = box(functionPage_, "expression");
    QLineEdit* domain = box(functionPage_, "domain");
    if (expression && domain) {
        auto* finding = new TypedFinding(
            *expression, context_.document,
            // The boxes, not the rules: textChanged may come before the rules hear the edit.
            // A Tavel text gets its data only with "加入", so it is not judged before.
            [this, expression, domain] {
                // An empty DrawEntry: nothing is judged while the form is Tavel.
                if (function_.form() == FunctionPageRules::Tavel)
                    return DrawEntry{};
                // The domain box supplies the range; a function entry carries span 0.
                return DrawEntry{expression->text().toStdString(), EntryType::Function,
                                 FormulaForm::Normal, domain->text().toStdString(), 0};
            },
            {expression, domain});
        // Choosing the form changes what is judged while the boxes stay as they are.
        finding->follow(function_.changed);
    }
    // The figure finding reads the entry from the grid rules rather than the table, and follows
    // the grid's notifier so a new figure or a menu choice is judged too.
    if (auto* grid = figurePage_->findChild<QTableWidget*>(QStringLiteral("properties"))) {
        auto* finding =
            new TypedFinding(*grid, context_.document,
                             [this] {
                                 return DrawEntry{figure_.entryText(), EntryType::Figure,
                                                  FormulaForm::None, std::string(), 0};
                             },
                             {});
        finding->follow(figure_.changed);
    }
    QLineEdit* x = box(parametricPage_, "xExpression");
    QLineEdit* y = box(parametricPage_, "yExpression");
    QLineEdit* range = box(parametricPage_, "range");
    QLineEdit* step = box(parametricPage_, "step");
    // Attached to the y box, it joins both expressions with ';': "cos(t)" and "sin(t)" give
    // "cos(t);sin(t)". The step text becomes the span through StepAsSpan, and this finding follows
    // no notifier.
    if (x && y && range && step)
        new TypedFinding(*y, context_.document,
                         [x, y, range, step] {
                             return DrawEntry{
                                 (x->text() + QLatin1Char(';') + y->text()).toStdString(),
                                 EntryType::Parametric, FormulaForm::Normal,
                                 range->text().toStdString(),
                                 StepAsSpan(step->text().toStdString())};
                         },
                         {x, y, range, step});
}

// The QWidget base destructor, which would otherwise delete the tab widget and its pages, runs
// only after the rule members have already been destroyed.
DesignWindow::~DesignWindow() {
    // The pages go first: their handlers use the rules, which are members.
    delete tabs_;
}

// The thickness rows are refreshed before showRows so the page shows their new values;
// colourPick_.refresh puts the foreground colour back in the swatch.
void DesignWindow::refresh() {
    pencil_.refresh();
    eraser_.refresh();
    strokeSizesPage_->showRows();
    colourPick_.refresh();
    parametricPage_->showParameterName(context_.document.settings.parameterName);
}

void DesignWindow::refillFunctionList() {
    function_.fillLibraryList();
}

void DesignWindow::showFunctionPage() {
    // The DesignPage value is used as a tab index, which holds only while the tabs are added in
    // that order.
    tabs_->setCurrentIndex(int(DesignPage::Function));
}

void DesignWindow::showPageForTool(ToolKind tool) {
    tabs_->setCurrentIndex(int(DesignPageForTool(tool)));
}

DesignPage DesignWindow::currentPage() const {
    return static_cast<DesignPage>(tabs_->currentIndex());
}

} // namespace mivaro
