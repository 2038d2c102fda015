#include "gui/shell/guard.h"
#include <gtest/gtest.h>

// The window tests run offscreen unless told otherwise: no window reaches a display, no message box waits.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    pdc::gui::GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
