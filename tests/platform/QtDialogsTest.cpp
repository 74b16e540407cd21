#include "platform/QtDialogs.h"

#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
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
        {"pattern added", "位图文件（*.bmp）|*.bmp", "位图文件（*.bmp） (*.bmp)"},
        {"description ends in its pattern", "PNG 图片 (*.png)|*.png", "PNG 图片 (*.png)"},
        {"two filters", "位图文件（*.bmp）|*.bmp|PNG 图片 (*.png)|*.png",
         "位图文件（*.bmp） (*.bmp);;PNG 图片 (*.png)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtFileFilter(c.filter), c.expected) << c.reason;
}

// Answers the next file dialog as a user does: steps through the file-type box to row
// `filterRow`, types `name` and presses Enter.
void AnswerFileDialog(int filterRow, const std::string& name) {
    QTimer::singleShot(0, [filterRow, name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(types, nullptr);
        ASSERT_NE(nameEdit, nullptr);
        while (types->currentIndex() < filterRow)
            QTest::keyClick(types, Qt::Key_Down);
        while (types->currentIndex() > filterRow)
            QTest::keyClick(types, Qt::Key_Up);
        nameEdit->setText(QString::fromStdString(name));
        QTest::keyClick(nameEdit, Qt::Key_Return);
    });
}

TEST(QtDialogs, TheChosenFilterGivesTheExtensionOfANameTypedWithoutOne) {
    const char* filter = "位图文件（*.bmp）|*.bmp|PNG 图片 (*.png)|*.png";
    const struct {
        const char* reason;
        const char* defaultExtension;
        int filterRow;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"the first filter", "bmp", 0, "a", "a.bmp"},
        {"the PNG filter", "bmp", 1, "a", "a.png"},
        {"back to the first filter", "png", 0, "a", "a.bmp"},
        {"a typed extension stays", "bmp", 1, "b.bmp", "b.bmp"},
        {"starts on the default extension's filter", "png", 1, "c", "c.png"},
    };
    testing::TemporaryFolder folder;
    QtDialogs dialogs(nullptr);
    for (const auto& c : cases) {
        AnswerFileDialog(c.filterRow, folder.file(c.typed));
        EXPECT_EQ(dialogs.saveFileName(filter, c.defaultExtension), folder.file(c.expected))
            << c.reason;
    }
}

} // namespace
} // namespace mivaro
