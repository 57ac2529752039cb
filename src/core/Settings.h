// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

namespace tarnwick {

// Every setting is one file in the settings folder, read from disk at every
// query (a file made or removed by hand counts at once). A flag is on when an
// entry of its name exists; a value is the whole content of its file.
class Settings {
public:
    // What a successful write triggers; the owners of the time format, the
    // clock set and the tray fill these in. A throwing deriveTimeFormat
    // skips the rebuild steps.
    struct Hooks {
        std::function<void()> deriveTimeFormat;
        std::function<void()> restartClocks;
        std::function<void()> applyTrayVisibility;
    };

    explicit Settings(QString folder);

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    const QString& folder() const { return folder_; }
    QString pathOf(const QString& key) const;

    bool getSettings(const QString& s) const;
    void setSettings(const QString& s, bool v, bool r = true);
    QString getSettingsValue(const QString& s) const;
    void setSettingsValue(const QString& s, const QString& v, bool r = true);

private:
    bool deriveAfterWrite();

    QString folder_;
    Hooks hooks_;
};

}  // namespace tarnwick
