/*
 * Checks the English interface and the choice of language. The fixture copies the compiled English
 * translation into the run directory, and StartIn starts the program with a given language source.
 * InterfaceTexts walks a window's widgets, their actions, submenus and item models, and collects
 * each text that still holds Han characters and is not in an allowed set of document or library
 * names. The tests check that no Chinese remains in any window, that window and menu titles and
 * dialog messages are English, that a new function library's sample follows the language, that
 * label columns are wide enough in both languages, that Chinese stays the default, and that the
 * View menu's choice applies at the next start.
 */
#include "ShellFixture.h"
#include "analysis/AnalysisWindow.h"
#include "library/FunctionLibrary.h"
#include "library/FunctionLibraryWindow.h"
#include "library/PictureBrowseWindow.h"
#include "library/PictureLibraryFile.h"
#include "library/PictureLibraryWindow.h"
#include "platform/FontColourDialog.h"
#include "platform/PosixFileStore.h"
#include "platform/WindowContext.h"
#include "record/DrawingRecordWindow.h"
#include "settings/AdvancedSettingsWindow.h"
#include "settings/ColourChangeWindow.h"
#include "settings/ColourSelectionWindow.h"
#include "settings/GeneralOptionsWindow.h"
#include "shell/AboutWindow.h"
#include "shell/CoverWindow.h"
#include "shell/ExportDialog.h"
#include "shell/FileCommands.h"
#include "shell/GuideWindow.h"
#include "shell/InterfaceTranslation.h"
#include "shell/ToolWindows.h"
#include "tools/DesignWindow.h"
#include "tools/ToolsWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <set>

namespace mivaro::testing {
namespace {

// Han characters, and the full-width punctuation that comes with untranslated Chinese.
bool HasHan(const QString& text) {
    // Walks UTF-16 units. The ranges are CJK Extension A and the Unified Ideographs
    // (0x3400–0x9FFF), CJK symbols and punctuation (0x3000–0x303F), and the half- and full-width
    // forms (0xFF00–0xFFEF). The full-width comma U+FF0C counts, while the curly quote U+201C used
    // in the English sentences does not. Characters outside the BMP arrive as surrogates and are
    // not counted.
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if ((code >= 0x3400 && code <= 0x9fff) || (code >= 0x3000 && code <= 0x303f) ||
            (code >= 0xff00 && code <= 0xffef))
            return true;
    }
    return false;
}

// Every interface text a window shows, with where it is, except those `allowed` (texts of the
// document or a library, which never translate).
class InterfaceTexts {
public:
    explicit InterfaceTexts(std::set<QString> allowed) : allowed_(std::move(allowed)) {}

    void walk(QWidget& root) {
        // findChildren searches recursively, so every descendant is visited once, after the root
        // itself.
        collect(root);
        for (QWidget* child : root.findChildren<QWidget*>())
            collect(*child);
    }
    // The texts that still hold Han characters, one "where: text" line each.
    const std::vector<std::string>& han() const { return han_; }

private:
    void add(const QObject& where, const char* what, const QString& text) {
        // An allowed text must match exactly; a library name inside a longer sentence is still
        // reported.
        if (!HasHan(text) || allowed_.contains(text))
            return;
        // The object name says where the text was; when it is empty, the class name is used
        // instead.
        const QString name = where.objectName().isEmpty()
                                 ? QString::fromUtf8(where.metaObject()->className())
                                 : where.objectName();
        han_.push_back(name.toStdString() + " " + what + ": " + text.toStdString());
    }

    void collectAction(const QAction& action) {
        add(action, "action", action.text());
        add(action, "action tooltip", action.toolTip());
        add(action, "action status tip", action.statusTip());
        // Submenus are followed recursively, so texts in menus that are never opened are checked
        // too.
        if (const QMenu* menu = action.menu()) {
            add(*menu, "menu", menu->title());
            for (const QAction* item : menu->actions())
                collectAction(*item);
        }
    }

    void collectModel(const QAbstractItemView& view) {
        const QAbstractItemModel* model = view.model();
        if (!model)
            return;
        // Headings and each cell's display and tooltip texts are read. Roles without data convert
        // to empty strings, which hold no Han.
        for (int column = 0; column < model->columnCount(); ++column)
            add(view, "column heading", model->headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < model->rowCount(); ++row) {
            add(view, "row heading", model->headerData(row, Qt::Vertical).toString());
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                add(view, "cell", index.data(Qt::DisplayRole).toString());
                add(view, "cell tooltip", index.data(Qt::ToolTipRole).toString());
            }
        }
    }

    void collect(QWidget& widget) {
        if (widget.isWindow())
            add(widget, "title", widget.windowTitle());
        add(widget, "tooltip", widget.toolTip());
        add(widget, "status tip", widget.statusTip());
        if (auto* label = qobject_cast<QLabel*>(&widget))
            add(widget, "label", label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(&widget))
            add(widget, "button", button->text());
        if (auto* group = qobject_cast<QGroupBox*>(&widget))
            add(widget, "group", group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(&widget))
            add(widget, "placeholder", edit->placeholderText());
        // The checks are independent: a QSpinBox also passes the QAbstractSpinBox check below, so
        // its special value text is read as well.
        if (auto* spin = qobject_cast<QSpinBox*>(&widget)) {
            add(widget, "prefix", spin->prefix());
            add(widget, "suffix", spin->suffix());
        }
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(&widget))
            add(widget, "special value", spin->specialValueText());
        if (auto* combo = qobject_cast<QComboBox*>(&widget))
            for (int item = 0; item < combo->count(); ++item)
                add(widget, "combo item", combo->itemText(item));
        if (auto* tabs = qobject_cast<QTabBar*>(&widget))
            for (int tab = 0; tab < tabs->count(); ++tab) {
                add(widget, "tab", tabs->tabText(tab));
                add(widget, "tab tooltip", tabs->tabToolTip(tab));
            }
        if (auto* menu = qobject_cast<QMenu*>(&widget))
            add(widget, "menu", menu->title());
        if (auto* view = qobject_cast<QAbstractItemView*>(&widget))
            collectModel(*view);
        // Actions added to any widget, including the menu bar's menus, go through collectAction.
        for (const QAction* action : widget.actions())
            collectAction(*action);
    }

    std::set<QString> allowed_;
    std::vector<std::string> han_;
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines)
        joined += line + "\n";
    return joined;
}

// The top-level menus are the menu bar's actions, so their texts are the menu titles.
QStringList MenuTitles(QMainWindow& window) {
    QStringList titles;
    for (const QAction* menu : window.menuBar()->actions())
        titles << menu->text();
    return titles;
}

class InterfaceLanguageTest : public ShellTest {
protected:
    InterfaceLanguageTest() {
        // The run directory holds the compiled translation, as build/bin does.
        std::filesystem::create_directories(folder.path() / "run" / "translations");
        // copy_file fails if the target exists, which the fresh folder of each test rules out.
        std::filesystem::copy_file(std::string(MIVARO_RUN_DIR) + "/translations/mivaro_en.qm",
                                   folder.file("run/translations/mivaro_en.qm"));
    }

    // The language goes in as the first of the LanguageSources, with the rest empty. An empty
    // language leaves the choice to the remembered setting, as the last test shows.
    MivaroApplication& StartIn(const std::string& language) {
        app = std::make_unique<MivaroApplication>(
            StartupOptions{{},
                           RunDirectory(),
                           "/opt/mivaro/mivaro",
                           &dialogs,
                           FunctionLibraryPath(),
                           {},
                           LanguageSources{language, "", "", "", ""}});
        return *app;
    }

    // The function library's names come from the library, and font face names are names:
    // neither is an interface text.
    std::set<QString> LibraryTexts() {
        // The font face names are allowed because they are names, and the library's function names
        // are added after start because they are the library's data.
        std::set<QString> texts = {QStringLiteral("宋体"), QStringLiteral("黑体"),
                                   QStringLiteral("楷体")};
        for (const std::string& name : app->functionLibrary().names())
            texts.insert(QString::fromStdString(name));
        return texts;
    }

    WindowContext Context() { return {app->document(), app->state(), dialogs, app->mainWindow()}; }
};

TEST_F(InterfaceLanguageTest, EnglishWindowsShowNoChinese) {
    // Routes the dialogs' texts through the installed translation, so messages come out as the
    // running interface words them.
    dialogs.translator = [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source).toStdString();
    };
    StartIn("en");
    MainWindow& main = app->mainWindow();
    InterfaceTexts texts(LibraryTexts());

    EXPECT_EQ(main.windowTitle(), "MivaroIV - Untitled");
    for (QWidget* window : QApplication::topLevelWidgets())
        texts.walk(*window);

    WindowContext context = Context();
    // These windows are not open at start, so they are built here to let the walk see them.
    AdvancedSettingsWindow advanced(context, {});
    ColourChangeWindow colourChange(context, &main);
    FontColourDialog font(FontWithColour{}, dialogs, &main);
    ExportDialog exportDialog(ExportChoices{}, 576, 344, &main);
    AnalysisWindow analysis(&main);
    AboutWindow about;
    GuideWindow guide(&main);
    CoverWindow cover(&main);
    FunctionLibraryWindow functions(app->functionLibrary(), dialogs, &main);
    PosixFileStore files;
    PictureLibraryWindow pictures(app->state().pictureLibrary, dialogs, files, codec,
                                  PictureLibraryPath(RunDirectory()), false, &main);
    PictureBrowseWindow browse(app->state().pictureLibrary, &main);
    for (QWidget* window :
         std::initializer_list<QWidget*>{&advanced, &colourChange, &font, &exportDialog, &analysis,
                                         &about, &guide, &cover, &functions, &pictures, &browse})
        texts.walk(*window);

    // On failure every remaining Chinese text is printed, one per line, with where it was found.
    EXPECT_TRUE(texts.han().empty()) << Lines(texts.han());
}

TEST_F(InterfaceLanguageTest, EnglishCaptionsThatScriptsFindWindowsBy) {
    StartIn("en");
    // Starting in English also sets the default locale.
    EXPECT_EQ(QLocale().language(), QLocale::English);
    ToolWindows& windows = *app->mainWindow().toolWindows();
    EXPECT_EQ(windows.tools().windowTitle(), "Tools");
    EXPECT_EQ(windows.colourSelection().windowTitle(), "Colours");
    EXPECT_EQ(windows.generalOptions().windowTitle(), "General options");
    EXPECT_EQ(windows.design().windowTitle(), "Design");
    EXPECT_EQ(windows.drawingRecord().windowTitle(), "Drawing record");
    EXPECT_EQ(MenuTitles(app->mainWindow()), QStringList({"&File", "&Edit", "&Draw", "&View",
                                                          "&Libraries", "&Analysis", "&Help"}));
}

TEST_F(InterfaceLanguageTest, RulesSpeakEnglishThroughTheDialogs) {
    dialogs.translator = [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source).toStdString();
    };
    StartIn("en");
    app->state().documentModified = true;
    // Cancel stops New after its question, so exactly one message is recorded.
    dialogs.answers = {MessageResult::Cancel};
    app->fileCommands().New();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Save the previous file?");
    EXPECT_EQ(dialogs.messages[0].caption, "Question");
}

// The sample library is made at the first start in the interface's language; a library that
// exists is the user's data and stays as it is.
TEST_F(InterfaceLanguageTest, ANewLibrarysSampleIsNamedInTheInterfacesLanguage) {
    dialogs.translator = [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source).toStdString();
    };
    // The first start in Chinese creates the library with its Chinese sample.
    StartIn("");
    EXPECT_EQ(app->functionLibrary().names(), std::vector<std::string>{"正比例函数"});
    app.reset();
    // Starting in English keeps the existing library's sample unchanged.
    StartIn("en");
    EXPECT_EQ(app->functionLibrary().names(), std::vector<std::string>{"正比例函数"});
    app.reset();
    // Only a library made anew, after the file is removed, names its sample in English.
    std::filesystem::remove(FunctionLibraryPath());
    StartIn("en");
    EXPECT_EQ(app->functionLibrary().names(), std::vector<std::string>{"Direct proportion"});
}

// The type and form columns show their longest label whole in either language.
TEST_F(InterfaceLanguageTest, TheRecordsLabelColumnsFitTheirLongestLabel) {
    for (const char* language : {"en", ""}) {
        SCOPED_TRACE(language);
        StartIn(language);
        for (EntryType type :
             {EntryType::Function, EntryType::Figure, EntryType::Parametric, EntryType::Text})
            app->document().record.append({"x", type, FormulaForm::Normal, "", 0.0f});
        app->document().record.append({"x", EntryType::Function, FormulaForm::Tavel, "", 0.0f});
        DrawingRecordWindow& record = app->mainWindow().toolWindows()->drawingRecord();
        record.refreshRecord();
        auto* grid = record.findChild<QTableView*>(QStringLiteral("recordGrid"));
        ASSERT_NE(grid, nullptr);
        const QAbstractItemModel& model = *grid->model();
        // Room for the focus frame on both sides: with a margin of 2 it is 2*(2+1) = 6 pixels
        // added to the text's width.
        const int margins =
            2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        for (int column : {0, 1})
            for (int row = 0; row < model.rowCount(); ++row) {
                const QString label = model.index(row, column).data().toString();
                EXPECT_LE(grid->fontMetrics().horizontalAdvance(label) + margins,
                          grid->columnWidth(column))
                    << label.toStdString();
            }
        // The application is closed before the next language starts its own.
        app.reset();
    }
}

TEST_F(InterfaceLanguageTest, ChineseInterfaceStaysAsItWas) {
    // An empty language with nothing remembered gives the Chinese interface and locale.
    StartIn("");
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    ToolWindows& windows = *app->mainWindow().toolWindows();
    EXPECT_EQ(windows.tools().windowTitle(), QStringLiteral("工具"));
    EXPECT_EQ(windows.drawingRecord().windowTitle(), QStringLiteral("绘图记录"));
    EXPECT_EQ(MenuTitles(app->mainWindow()).first(), QStringLiteral("文件(&F)"));
}

TEST_F(InterfaceLanguageTest, ViewMenuChoiceIsRememberedForTheNextStart) {
    StartIn("");
    const ViewActions& view = app->mainWindow().viewActions();
    EXPECT_TRUE(view.languageChinese->isChecked());
    view.languageEnglish->trigger();
    EXPECT_TRUE(view.languageEnglish->isChecked());
    // The choice is saved at once, but only a message announces it for the next start.
    EXPECT_EQ(ReadLanguageSetting(), "en");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "界面语言将在下次启动 Mivaro 时更换。");
    // The running interface keeps its language until then.
    EXPECT_EQ(MenuTitles(app->mainWindow()).first(), QStringLiteral("文件(&F)"));

    app.reset();
    // The empty language now picks up the remembered "en".
    StartIn("");
    EXPECT_EQ(MenuTitles(app->mainWindow()).first(), "&File");
    EXPECT_TRUE(app->mainWindow().viewActions().languageEnglish->isChecked());

    // --lang is stronger than the remembered choice.
    app.reset();
    // An explicit "zh" outweighs the remembered English.
    StartIn("zh");
    EXPECT_EQ(MenuTitles(app->mainWindow()).first(), QStringLiteral("文件(&F)"));
}

} // namespace
} // namespace mivaro::testing
