#include "platform/GuiApplicationScope.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

// The Redraw identity test draws its texts with the fonts of its own font configuration, which
// fontconfig reads when Qt first asks it: before the application object exists.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("FONTCONFIG_FILE", QByteArray(MIVARO_IDENTITY_FONTS));
    mivaro::GuiApplicationScope gui;
    return RUN_ALL_TESTS();
}
