/*
 * Covers QtDialogs: turning pipe-separated filter strings into Qt's name-filter form, choosing a
 * saved file's extension from the selected filter, and choosing a message box's parent. The
 * dialogs are modal and block until closed, so each test first queues a zero-delay timer. The
 * timer fires inside the dialog's own event loop, finds the active modal widget and answers it as
 * a user would.
 */
#include "platform/QtDialogs.h"

#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace mivaro {
namespace {

TEST(QtFileFilter, ShowsEachDescriptionWithItsPatternOnce) {
    const struct {
        const char* reason;
        const char* filter;
        const char* expected;
    } cases[] = {
        {"full-width brackets hold the pattern", "位图文件（*.bmp）|*.bmp", "位图文件 (*.bmp)"},
        {"description ends in its pattern", "PNG 图片 (*.png)|*.png", "PNG 图片 (*.png)"},
        {"two filters", "位图文件（*.bmp）|*.bmp|PNG 图片 (*.png)|*.png",
         "位图文件 (*.bmp);;PNG 图片 (*.png)"},
        {"every file matches names without a dot", "所有文件（*.*）|*.*", "所有文件 (*)"},
        {"a description without its pattern", "图片文件|*.bmp *.png", "图片文件 (*.bmp *.png)"},
    };
    // Full-width brackets become an ASCII space and parentheses, a description already ending in
    // its pattern is not doubled, and pairs join with ";;". "*.*" becomes "*" so names without a
    // dot match too, and a bare description gets its pattern appended.
    for (const auto& c : cases)
        EXPECT_EQ(QtFileFilter(c.filter), c.expected) << c.reason;
}

// Answers the next file dialog as a user does: notes the row the file-type box starts on, steps
// through it to row `filterRow`, types `name` and presses Enter.
void AnswerFileDialog(int filterRow, const std::string& name, int& startRow) {
    // Reset so that a timer that never ran leaves -1, which no case expects.
    startRow = -1;
    // A zero-delay single shot runs once the event loop turns, which here is the loop of the modal
    // dialog that saveFileName opens. startRow is captured by reference, so the caller must keep
    // it alive until then.
    QTimer::singleShot(0, [filterRow, name, &startRow] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // An ASSERT inside the lambda returns only from the lambda, not from the test.
        ASSERT_NE(dialog, nullptr);
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(types, nullptr);
        ASSERT_NE(nameEdit, nullptr);
        startRow = types->currentIndex();
        // Stepping with arrow keys instead of setCurrentIndex puts the change through the combo
        // box's key handling, as a user's choice would.
        while (types->currentIndex() < filterRow)
            QTest::keyClick(types, Qt::Key_Down);
        while (types->currentIndex() > filterRow)
            QTest::keyClick(types, Qt::Key_Up);
        nameEdit->setText(QString::fromStdString(name));
        // Return accepts the dialog with the typed name.
        QTest::keyClick(nameEdit, Qt::Key_Return);
    });
}

TEST(QtDialogs, TheChosenFilterGivesTheExtensionOfANameTypedWithoutOne) {
    const char* filter = "位图文件（*.bmp）|*.bmp|PNG 图片 (*.png)|*.png";
    const struct {
        const char* reason;
        const char* defaultExtension;
        int startRow; // where the file-type box must start
        int filterRow;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"the first filter", "bmp", 0, 0, "a", "a.bmp"},
        {"the PNG filter", "bmp", 0, 1, "a", "a.png"},
        {"back to the first filter", "png", 1, 0, "a", "a.bmp"},
        {"a typed extension stays", "bmp", 0, 1, "b.bmp", "b.bmp"},
        {"starts on the default extension's filter", "png", 1, 1, "c", "c.png"},
        {"an unknown default starts on the first", "gif", 0, 0, "d", "d.bmp"},
    };
    testing::TemporaryFolder folder;
    QtDialogs dialogs(nullptr);
    // The box starts on the default extension's filter: png gives row 1, and gif, which has no
    // filter, gives row 0. A name typed without an extension takes the chosen filter's, and a
    // typed extension is kept: "b.bmp" under the PNG filter stays b.bmp.
    for (const auto& c : cases) {
        int startRow = -1;
        // Queued before the call, because saveFileName blocks until the dialog closes.
        AnswerFileDialog(c.filterRow, folder.file(c.typed), startRow);
        EXPECT_EQ(dialogs.saveFileName(filter, c.defaultExtension), folder.file(c.expected))
            << c.reason;
        EXPECT_EQ(startRow, c.startRow) << c.reason;
    }
}

TEST(QtDialogs, AMessageAskedForByAModalWindowBelongsToIt) {
    QWidget mainWindow;
    mainWindow.show();
    // Showing a modal dialog makes it the active modal window, which must become the message box's
    // parent even though QtDialogs is given mainWindow.
    QDialog settings;
    settings.setModal(true);
    settings.show();
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&owner] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        owner = box->parentWidget();
        box->accept();
    });
    QtDialogs dialogs(&mainWindow);
    dialogs.showMessage("非法的旋转角度设置。", "警告", MessageButtons::Ok, MessageIcon::Warning);
    EXPECT_EQ(owner, &settings) << "it stays above the window that asked";
    // Hiding the settings dialog leaves no modal window, so the second message must fall back to
    // the main window.
    settings.hide();

    QTimer::singleShot(0, [&owner] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        owner = box->parentWidget();
        box->accept();
    });
    dialogs.showMessage("a", "b", MessageButtons::Ok, MessageIcon::Information);
    EXPECT_EQ(owner, &mainWindow) << "without a modal window, the main window owns it";
}

} // namespace
} // namespace mivaro
