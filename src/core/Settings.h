// SPDX-License-Identifier: MIT
#pragma once

#include "core/FlagSet.h"
#include "core/SettingTable.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <mutex>

namespace tarnwick {

// Every setting is one file in the settings folder, read from disk at every
// query (a file made or removed by hand counts at once). A flag is on when an
// entry of its name exists; a value is the whole content of its file. Which
// settings there are, and what a change of each needs, is SettingTable.h.
//
// changed() tells of each setting that changed: at once for the program's
// own writes, and for changes by hand once the settings folder's watch
// calls lookAtFolder().
class Settings : public QObject {
    Q_OBJECT
public:
    // What a successful write triggers; the owners of the time format, the
    // clock set and the tray fill these in. Every write derives the time
    // format anew; then what the setting's change needs (its row of
    // SettingTable.h) follows: the clocks are rebuilt, or the tray icon is
    // shown or hidden. A new time text needs the derivation alone, and the
    // clocks follow a new theme from changed(), as they do for a change by
    // hand. A throwing deriveTimeFormat skips the steps after it.
    struct Hooks {
        std::function<void()> deriveTimeFormat;
        std::function<void()> restartClocks;
        std::function<void()> applyTrayVisibility;
    };

    explicit Settings(QString folder);

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    const QString& folder() const { return folder_; }
    // The path of an entry of the settings folder.
    QString pathOf(const QString& fileName) const;
    QString pathOf(Setting setting) const { return pathOf(fileNameOf(setting)); }

    bool isOn(Setting flag) const;
    // Every flag of the table, read at one moment.
    FlagSet flags() const;
    void writeFlag(Setting flag, bool on);
    // A value is read only from a regular file of at most `maxValueBytes`
    // (a pipe would block the reader, a device or a huge file would never
    // end); anything else reads as empty, with one line saying why. A line
    // break at the end is no part of the value (echo writes one).
    QString readValue(Setting value) const;
    // Whether a value was never written: no file, or an empty one. A file
    // that cannot be read as a value is not unset: it is left alone.
    bool isUnset(Setting value) const;
    static constexpr qint64 maxValueBytes = 4096;
    void writeValue(Setting value, const QString& text);
    // Removes a value's file, so that it reads as never written; for a
    // value the program keeps for itself, nothing a change needs follows.
    void forgetValue(Setting value);
    // Makes an empty file of a name chosen at run time (an instance marker),
    // which is no setting of the table, and derives the time format as every
    // write does. False (with a line saying why) when the file cannot be made.
    bool writeMarker(const QString& fileName);
    // A value is written to a temporary file beside it first ("CornerOffset."
    // and six letters or digits), which a write cut short (the program
    // killed) leaves behind. Removes exactly such files of this user, and
    // nothing else; how many went.
    int removeWriteLeftovers();

public slots:
    // The settings folder changed: tells of every setting that differs from
    // what was last seen.
    void lookAtFolder();

signals:
    void changed(tarnwick::Setting setting);

private:
    bool writeFlagFile(const QString& fileName, bool on);
    bool deriveAfterWrite();
    void followWrite(Setting setting);
    // Whether `setting` differs from what was last seen; remembers it.
    bool takeChange(Setting setting);
    void tellIfChanged(Setting setting);

    QString folder_;
    Hooks hooks_;
    // Each setting as last seen: a flag's state, a value's text.
    struct Seen {
        bool on = false;
        QString text;
        bool operator==(const Seen& other) const { return on == other.on && text == other.text; }
    };
    Seen read(Setting setting) const;
    std::mutex seenMutex_;
    std::array<Seen, settingTable.size()> seen_;
    // Which values' files were refused, so each refusal is told once (the
    // value is read at every change of the folder).
    void reportRefusedValue(Setting value, const QString& why) const;
    void forgetRefusedValue(Setting value) const;
    mutable std::mutex refusedMutex_;
    mutable std::array<bool, settingTable.size()> refused_{};
};

}  // namespace tarnwick
