// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class QThread;

namespace tarnwick::x11 {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// What the desktop says about its looks: dark or light, and the user's
// accent colour when the desktop has one.
struct Appearance {
    bool dark = false;
    std::optional<Rgb> accent;
    bool operator==(const Appearance& o) const { return dark == o.dark && accent == o.accent; }
};

// Where the desktop keeps its colour-scheme preference, first match wins:
//  1. the XDG desktop portal's org.freedesktop.appearance color-scheme on
//     the session bus (also the only source of an accent colour);
//  2. GNOME's org.gnome.desktop.interface color-scheme, through gsettings;
//  3. a GTK theme whose name ends in "-dark": GTK_THEME, else GNOME's
//     gtk-theme, else gtk-theme-name in GTK 3's settings.ini.
// Empty members are sources that are not there.
struct AppearanceSources {
    std::string busAddress;   // D-Bus address of the session bus
    std::string gsettings;    // the gsettings program
    std::string gtkThemeEnv;  // the value of GTK_THEME
    std::string gtkSettingsIni;
    // The gsettings monitor is started again when it ends, after each of
    // these waits in turn (milliseconds); after the last, it is given up.
    // A monitor that ran for a minute starts the list afresh.
    std::vector<int> monitorRestartWaitsMs = {1000, 2000, 4000, 8000, 16000};

    // The sources of this session, from its environment.
    static AppearanceSources fromEnvironment();
};

// Reading the sources once.
namespace appearance {
// The portal's color-scheme: 1 prefers dark, 2 prefers light, 0 (or
// anything else) has no preference, which is light.
bool darkFromPortalScheme(std::uint32_t scheme);
// An accent colour in the portal's form (red, green, blue from 0 to 1);
// nothing when a part is out of range, which is how the portal says "unset".
std::optional<Rgb> accentFromPortal(double red, double green, double blue);
// A gsettings value as printed, quotes included ("'prefer-dark'"). Nothing
// for something that is not a colour-scheme value.
std::optional<bool> darkFromGnomeScheme(const std::string& printed);
// GTK theme names: "Adwaita-dark", "Arc-Dark", and GTK_THEME's "Name:dark".
bool isDarkGtkTheme(const std::string& name);
// A printed gsettings string ("'Adwaita-dark'") without its quotes.
std::string unquoteGsettings(const std::string& printed);
// gtk-theme-name from the text of a GTK settings.ini ([Settings] section).
std::string gtkThemeFromIni(const std::string& text);
// The eight colours of an accent palette as the registry stores them (each
// followed by a zero byte): three lighter shades, the accent, three darker
// shades, and the accent again.
RegistryBytes accentPaletteBytes(const Rgb& accent);
}  // namespace appearance

// The desktop's appearance, followed while the program runs. The sources
// are watched in a thread of their own (with an event loop for the bus's
// change signal, the gsettings monitor and the settings file), which only
// writes the latest answer here; readers on any thread just take a copy.
// The thread starts at the first read made while a Qt application object
// exists; that read waits (briefly) for the first answer, so the first
// clock already has the right colours. Without an application object the
// sources are read once, on the caller's thread, and not followed.
class DesktopAppearance {
public:
    explicit DesktopAppearance(AppearanceSources sources);
    ~DesktopAppearance();
    DesktopAppearance(const DesktopAppearance&) = delete;
    DesktopAppearance& operator=(const DesktopAppearance&) = delete;

    Appearance current();

    // Written by the watcher.
    void publish(const Appearance& appearance);

    // Called (on the watcher's thread) whenever a published appearance
    // differs from the one before; not for the first answer.
    void onChange(std::function<void()> changed);

private:
    const AppearanceSources sources_;
    std::mutex mutex_;
    std::function<void()> changed_;
    std::condition_variable answered_;
    bool hasAnswer_ = false;
    bool waited_ = false;
    Appearance appearance_;
    std::unique_ptr<QThread> thread_;
};

}  // namespace tarnwick::x11
