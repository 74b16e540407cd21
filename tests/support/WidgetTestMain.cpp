#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>

// One QApplication serves every test of a window subsystem. The user's data and settings folders
// point into a temporary folder, so file-type registration and settings never touch the real ones.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    mivaro::testing::TemporaryFolder home;
    qputenv("XDG_DATA_HOME", home.file("data").c_str());
    qputenv("XDG_CONFIG_HOME", home.file("config").c_str());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(home.file("config")));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
