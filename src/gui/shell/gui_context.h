#pragma once
#include <QFont>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "engine/state/app_state.h"
#include "engine/state/window_opener.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/fonts.h"

class QLockFile;
class QSettings;
class QWidget;

namespace pdc::gui {

class Teseer_form;
class TForm8;
class Tdatigenerali;
class TForm3;
class Tkappa;
class Tform_fabbr;
class Tmateriali;
class Tmiobrowser;
class TForm_stampa;

// The long-lived windows, created at start-up in this order; a window not built yet stays null and the
// buttons that would open it say so.
struct Windows {
    Teseer_form* eseer_form = nullptr;
    QWidget* mainWindow = nullptr; // eseer_form as a plain window: the windows that set its caption
    // Opens a window modal over owner; set with the windows (createWindows), unset while they are not built.
    std::function<void(pdc::WindowId window, QWidget* owner)> open;
    TForm8* Form8 = nullptr;
    Tdatigenerali* datigenerali = nullptr;
    TForm3* Form3 = nullptr;
    Tkappa* kappa = nullptr;
    Tform_fabbr* form_fabbr = nullptr;
    Tmateriali* materiali = nullptr;
    Tmiobrowser* miobrowser = nullptr;
    TForm_stampa* Form_stampa = nullptr;
};

// What every window reaches: the application state, the dialogs, the other windows, and the screen size
// every layout is computed from.
struct Gui {
    Gui(pdc::AppState& state, Dialogs& dialogBoxes) : app(state), dialogs(dialogBoxes) {}
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    pdc::AppState& app;
    Dialogs& dialogs;
    Windows windows;
    std::string exeFolder; // folder of the executable, ending with a separator (engine text)
    QSize screenOverride;  // when valid, the room the windows lay themselves out in, at (0, 0) (tests)
    QMargins frame;       // the frame the window manager puts around a window, once a framed window showed it
    QString settingsFile; // when set, the user's settings are kept in this file instead (tests)
    std::shared_ptr<QLockFile> dataFolderLock; // held while this copy of the program uses its data folder

    // The room inside a full-screen window, in pixels: the primary screen's available area (the desktop less
    // its panels) less the window's frame and title bar (or the override). Every layout is fractions of it.
    QSize screen() const;
    // The primary screen's available area (the override at (0, 0)).
    QRect availableArea() const;
    pdc::Messages& messages() const { return app.messages; }
};

// The user's settings (recent projects): the program's own, or the file gui.settingsFile names.
std::unique_ptr<QSettings> userSettings(const Gui& gui);

// Stores one value of the user's settings: the settings file is written whole through the safe save (a
// temporary file renamed over it), so a full disk or a program killed half-way never leaves it cut; a file
// that cannot be written throws IoError naming it and the cause.
void storeUserSetting(const Gui& gui, const QString& key, const QVariant& value);

// The whole part of total × fraction (a layout size in pixels); products that are whole numbers on paper
// stay whole despite binary fractions (0.86 × 800 is 688).
int part(int total, double fraction);

// Gives a full-screen window the room gui.screen() inside the available area and shows it maximized, so that
// the window manager keeps its title bar and frame on the screen; a window on show that already has that
// size stays where it stands.
void fillScreen(QWidget& window, Gui& gui);

// A full-screen dialog the window manager may maximize (and the user restore and maximize again).
void allowMaximized(QWidget& window);

// Takes the frame the window manager put around window (shown) as the frame of every full-screen window.
// True when that changes the room gui.screen() gives.
bool learnFrame(Gui& gui, const QWidget& window);

// Shows the message that a window is not available in this version (its name as the user knows it).
void windowNotAvailable(Gui& gui, std::string_view windowName);

// The name the user knows a window by, in the message that it is not available.
std::string windowName(pdc::WindowId window);

// Opens a window modal over owner, or says that it is not available while the windows are not built.
void openWindow(Gui& gui, pdc::WindowId window, QWidget* owner);

// The way a window's model opens the others: modal over that window.
class WindowOpenerOver : public pdc::WindowOpener {
  public:
    WindowOpenerOver(Gui& gui, QWidget* owner) : gui_(gui), owner_(owner) {}
    void open(pdc::WindowId window) override { openWindow(gui_, window, owner_); }

  private:
    Gui& gui_;
    QWidget* owner_;
};

} // namespace pdc::gui
