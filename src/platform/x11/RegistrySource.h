// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tarnwick::x11 {

class RegFile;
class DesktopAppearance;
struct AppearanceSources;

// What the Linux build reads in place of the Windows registry: the
// HKEY_CURRENT_USER part of the .reg export named by TARNWICK_REGISTRY_FILE
// (that file is then the whole registry), or, without that variable, every
// value the program reads, answered by the desktop:
//   Control Panel\International: LocaleName, sShortDate, sShortTime from
//     the desktop locale;
//   Themes\Personalize: SystemUsesLightTheme and AppsUseLightTheme, both 0
//     when the desktop prefers dark, else 1 (DesktopAppearance);
//   Explorer\Accent: AccentPalette made from the desktop's accent colour,
//     else the palette Windows ships with;
//   Explorer\Advanced: ShowSecondsInSystemClock 0, TaskbarSi 1, and
//   Explorer\StuckRects3: Settings of a bottom taskbar that stays;
// and no other key. Misses are described in this system's words (strerror).
//
// The program opens keys many times a second from several threads, so the
// parsed file is kept and read again only when it changes (modification
// time, size or identity). An open key holds the snapshot it came from, so
// a reload never changes a key that is already open. A malformed file is
// reported once per version on standard output and then has no keys.
// Safe to call from any thread.
class RegistrySource {
public:
    // Follows the desktop this session runs in.
    RegistrySource();
    // Follows the given appearance sources (tests give fakes).
    explicit RegistrySource(const AppearanceSources& appearance);
    ~RegistrySource();
    RegistrySource(const RegistrySource&) = delete;
    RegistrySource& operator=(const RegistrySource&) = delete;

    RegistryOpenResult open(const std::string& path);
    // Called (on a thread of its own) when the desktop's appearance changed.
    void onAppearanceChange(std::function<void()> changed);

private:
    class Key;
    using Values = std::vector<RegistryValue>;

    // What stat() says about the file; equal stamps mean an unchanged file.
    struct Stamp {
        bool exists = false;
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
        bool operator==(const Stamp& o) const;
    };

    std::shared_ptr<const Values> fileValues(const std::string& filePath, const std::string& keyPath);
    std::shared_ptr<const Values> desktopValues(const std::string& keyPath);
    std::shared_ptr<const Values> localeValues();
    static Stamp stampOf(const std::string& filePath);
    static bool isRecent(const Stamp& stamp);

    std::mutex mutex_;
    // The file last read.
    std::string filePath_;
    Stamp stamp_;
    bool recheck_ = true;  // the stamp is too recent to tell a later write apart
    bool readOk_ = false;
    std::string bytes_;
    std::shared_ptr<const RegFile> file_;
    // The desktop locale last derived, by the environment's locale name.
    std::string localeEnv_;
    std::shared_ptr<const Values> locale_;
    const std::unique_ptr<DesktopAppearance> appearance_;
};

}  // namespace tarnwick::x11
