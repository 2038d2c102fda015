#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "every_window.h"
#include "gui_fixture.h"

using namespace pdc::gui::testing;

namespace {
std::string text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}
} // namespace

// Every window on the screen the platform gives (ctest runs this once per usual screen size, with the
// frame a window manager puts around a window): shown maximized, its frame and title bar inside the
// screen's available area, nothing below its bottom, its controls inside it, and not fixed at one size.
TEST(ScreenFit, EveryWindowWithItsFrameInsideTheAvailableArea) {
    const QByteArray screenName = qgetenv("PDC_TEST_SCREEN");
    if (screenName.isEmpty()) GTEST_SKIP() << "runs on the screens its ctest entries set";
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    ASSERT_EQ(QString("%1x%2").arg(screen->geometry().width()).arg(screen->geometry().height()),
              QString::fromLatin1(screenName));
    GuiWorld world{QSize()}; // no room fixed by the test: the windows take the screen's
    int windows = 0;
    forEveryWindow(world, [&](const std::string& name, QWidget& w) {
        ++windows;
        const QRect frame = w.frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << name << ": frame " << text(frame) << ", available " << text(area);
        EXPECT_LE(w.geometry().bottom(), area.bottom()) << name;
        EXPECT_GT(w.geometry().top(), frame.top()) << name << ": the title bar is above the window's inside";
        EXPECT_TRUE(w.isMaximized()) << name;
        EXPECT_NE(w.minimumSize(), w.maximumSize()) << name << ": fixed at one size";
        for (const auto& p : layoutProblems(w))
            ADD_FAILURE() << name << " on " << screenName.toStdString() << ": " << p;
    });
    EXPECT_EQ(windows, 16);
}
