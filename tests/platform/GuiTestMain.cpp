#include "platform/GuiApplicationScope.h"

#include <gtest/gtest.h>

// Text drawing needs a QGuiApplication; one serves every test of the executable.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    mivaro::GuiApplicationScope gui;
    return RUN_ALL_TESTS();
}
