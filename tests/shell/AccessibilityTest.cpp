#include "ShellFixture.h"
#include "library/LibraryWindows.h"
#include "platform/FontColourDialog.h"
#include "platform/PosixFileStore.h"
#include "record/DrawingRecordWindow.h"
#include "settings/AdvancedSettingsWindow.h"
#include "settings/ColourChangeWindow.h"
#include "settings/ColourSelectionWindow.h"
#include "settings/GeneralOptionsWindow.h"
#include "shell/AboutWindow.h"
#include "shell/AnalysisWindow.h"
#include "shell/ExportDialog.h"
#include "shell/ToolWindows.h"
#include "support/ScriptedModalHost.h"
#include "tools/DesignWindow.h"
#include "tools/ToolsWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QTabWidget>
#include <QWidget>

namespace mivaro::testing {
namespace {

// Roles whose name is their content: an empty cell or list line is still described by its
// column or list, so only the controls around them must be named.
bool NamedByContent(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Cell:
    case QAccessible::Row:
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::ColumnHeader:
    case QAccessible::RowHeader:
        return true;
    default:
        return false;
    }
}

QString Describe(QAccessibleInterface& control) {
    QString where;
    if (QObject* object = control.object())
        where = QString::fromLatin1(object->metaObject()->className()) + " '" +
                object->objectName() + "'";
    for (QAccessibleInterface* parent = control.parent(); parent && where.size() < 400;
         parent = parent->parent())
        if (QObject* object = parent->object(); object && !object->objectName().isEmpty()) {
            where += " in '" + object->objectName() + "'";
            break;
        }
    return where + " role " + QString::number(int(control.role()), 16);
}

void CollectUnnamed(QAccessibleInterface& control, QStringList& unnamed) {
    const QAccessible::State state = control.state();
    if (state.invisible)
        return;
    if (state.focusable && !NamedByContent(control.role()) &&
        control.text(QAccessible::Name).trimmed().isEmpty())
        unnamed << Describe(control);
    for (int i = 0; i < control.childCount(); ++i)
        if (QAccessibleInterface* child = control.child(i))
            CollectUnnamed(*child, unnamed);
}

// Every focusable control of `window` and its visible children that a screen reader could
// not name.
QStringList Unnamed(QWidget& window) {
    QStringList unnamed;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    if (!root)
        return {"no accessible interface for " + window.objectName()};
    CollectUnnamed(*root, unnamed);
    return unnamed;
}

class AccessibilityTest : public ShellTest {
protected:
    AccessibilityTest() {
        Start();
        app->mainWindow().showNormal();
        app->mainWindow().resize(800, 600);
        QCoreApplication::processEvents();
    }
    ToolWindows& windows() { return *app->mainWindow().toolWindows(); }

    void ExpectAllNamed(QWidget& window, const char* what) {
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(Unnamed(window).join("\n").toStdString(), "") << what;
    }
};

TEST_F(AccessibilityTest, EveryFocusableControlOfEveryWindowHasAName) {
    ExpectAllNamed(app->mainWindow(), "main window");
    ExpectAllNamed(windows().tools(), "tools");
    ExpectAllNamed(windows().colourSelection(), "colours");
    ExpectAllNamed(windows().generalOptions(), "general options");
    ExpectAllNamed(windows().drawingRecord(), "drawing record");
    DesignWindow& design = windows().design();
    for (int page = 0; page < design.tabs().count(); ++page) {
        design.tabs().setCurrentIndex(page);
        ExpectAllNamed(design, design.tabs().tabText(page).toUtf8().constData());
    }

    ScriptedModalHost host;
    host.owner = &app->mainWindow();
    WindowContext context{app->document(), app->state(), dialogs, host};
    AdvancedSettingsWindow advanced(context, {});
    ExpectAllNamed(advanced, "advanced settings");
    ColourChangeWindow colourChange(context);
    ExpectAllNamed(colourChange, "colour change");
    ExportDialog exportDialog(ExportChoices{}, 800, 600);
    ExpectAllNamed(exportDialog, "export");
    FontColourDialog font(FontWithColour{}, dialogs);
    ExpectAllNamed(font, "font");
    AboutWindow about;
    ExpectAllNamed(about, "about");
    AnalysisWindow analysis(&app->mainWindow());
    ExpectAllNamed(analysis, "analysis");

    PosixFileStore files;
    LibraryWindows libraries(context, app->functionLibrary(), files, codec);
    std::vector<QString> walked;
    host.script = [&](QDialog& dialog) {
        ExpectAllNamed(dialog, dialog.windowTitle().toUtf8().constData());
        walked.push_back(dialog.windowTitle());
        return int(QDialog::Rejected);
    };
    libraries.EditFunctionLibrary();
    libraries.EditPictureLibrary();
    libraries.BrowsePictureLibrary();
    EXPECT_EQ(walked.size(), 3u);
}

} // namespace
} // namespace mivaro::testing
