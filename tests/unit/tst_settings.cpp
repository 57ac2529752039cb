// SPDX-License-Identifier: MIT
// The settings store: one file per setting, what a write triggers, and how
// each failure stops the steps after it.
#include "core/CornerOffset.h"
#include "core/Settings.h"
#include "core/SettingsFolderWatch.h"
#include "support/TestHome.h"

#include <QtTest>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

using namespace tarnwick;
using tarnwick::test::StdoutCapture;
using tarnwick::test::TestHome;

namespace {

struct HookLog {
    int derived = 0, restarted = 0, tray = 0;
    bool deriveFails = false;
    Settings::Hooks hooks()
    {
        return {[this] {
                    ++derived;
                    if (deriveFails)
                        throw std::runtime_error("unsupported locale setting");
                },
                [this] { ++restarted; }, [this] { ++tray; }};
    }
};

// Lets files of this process grow only to `bytes`: a write beyond fails as
// on a full disk (EFBIG instead of the default signal that ends the process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool ok_ = false;
};

// Puts another file over `target` (a bind mount, in a mount namespace of
// this process's own): the file cannot be replaced by a rename then, but it
// can be written, which is how Windows treats a file that someone holds open
// without delete sharing.
class ReplacementRefused {
public:
    ReplacementRefused(const QString& target, const QString& over) : target_(QFile::encodeName(target))
    {
        mounted_ = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount(QFile::encodeName(over).constData(), target_.constData(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~ReplacementRefused()
    {
        if (mounted_)
            ::umount2(target_.constData(), MNT_DETACH);
    }
    ReplacementRefused(const ReplacementRefused&) = delete;
    ReplacementRefused& operator=(const ReplacementRefused&) = delete;
    bool ok() const { return mounted_; }

private:
    QByteArray target_;
    bool mounted_ = false;
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    // Every write derives the time format; what follows it is what the
    // flag's change needs: the clocks rebuilt, the tray icon shown or
    // hidden, or nothing more (a new time text is the derivation itself; the
    // theme and the update check's flags are followed where they are used).
    void flagRoundTripRunsTheHooks_data()
    {
        QTest::addColumn<Setting>("flag");
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("existedBefore");
        QTest::addColumn<int>("restarted");
        QTest::addColumn<int>("tray");
        QTest::newRow("on, rebuilt") << Setting::ForceOnBottom << true << false << 1 << 0;
        QTest::newRow("on again empties the file") << Setting::ForceOnBottom << true << true << 1 << 0;
        QTest::newRow("off, rebuilt") << Setting::ForceOnBottom << false << true << 1 << 0;
        QTest::newRow("off when already off is no failure") << Setting::ForceOnBottom << false << false << 1 << 0;
        QTest::newRow("the tray icon's") << Setting::DisableSystemTray << true << false << 0 << 1;
        QTest::newRow("the seconds, only derived") << Setting::EnableSeconds << true << false << 0 << 0;
        QTest::newRow("the hyphen fix, only derived") << Setting::EnableHyphenFix << false << true << 0 << 0;
        QTest::newRow("the theme's") << Setting::ForceDarkTheme << true << false << 0 << 0;
        QTest::newRow("read where it is used") << Setting::DisableAutoCheckForUpdates << true << true << 0 << 0;
    }
    void flagRoundTripRunsTheHooks()
    {
        QFETCH(Setting, flag);
        QFETCH(bool, value);
        QFETCH(bool, existedBefore);
        QFETCH(int, restarted);
        QFETCH(int, tray);
        TestHome home;
        Settings settings(home.settingsFolder());
        HookLog log;
        settings.setHooks(log.hooks());
        if (existedBefore) {
            QFile f(home.settingsFile(flag));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("left over");
        }
        StdoutCapture out;
        settings.writeFlag(flag, value);
        QCOMPARE(settings.isOn(flag), value);
        if (value)
            QCOMPARE(QFileInfo(home.settingsFile(flag)).size(), 0);
        QCOMPARE(log.derived, 1);
        QCOMPARE(log.restarted, restarted);
        QCOMPARE(log.tray, tray);
        QVERIFY(out.lines().isEmpty());
    }

    // The flags read together are the flags as they are on disk.
    void flagsReadTogether()
    {
        TestHome home;
        Settings settings(home.settingsFolder());
        QVERIFY(QFile(home.settingsFile(Setting::EnableSeconds)).open(QIODevice::WriteOnly));
        QVERIFY(QDir().mkdir(home.settingsFile(Setting::DisableDate)));
        QVERIFY(writeFile(home.settingsFile(Setting::PreferredLanguage), "de"));  // a value, no flag
        const FlagSet flags = settings.flags();
        for (const SettingRow& row : settingTable)
            QVERIFY2(flags.isOn(row.setting) ==
                         (row.setting == Setting::EnableSeconds || row.setting == Setting::DisableDate),
                     row.fileName);
        QVERIFY(flags == FlagSet().set(Setting::EnableSeconds).set(Setting::DisableDate));
        FlagSet without = flags;
        QVERIFY(without.set(Setting::EnableSeconds, false) != flags);
    }

    void anyEntryCountsAsOn()
    {
        TestHome home;
        Settings settings(home.settingsFolder());
        QFile f(home.settingsFile(Setting::EnableSeconds));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("0");
        f.close();
        QVERIFY(QDir().mkdir(home.settingsFile(Setting::ClockOnTheLeft)));
        // The file name exactly: another case is another name.
        QVERIFY(QDir().mkdir(home.settingsFile(fileNameOf(Setting::DisableDate).toLower())));
        QVERIFY(settings.isOn(Setting::EnableSeconds));
        QVERIFY(settings.isOn(Setting::ClockOnTheLeft));
        QVERIFY(!settings.isOn(Setting::DisableDate));
    }

    // A link in the settings folder is an entry like any other: it counts
    // as on also when it leads nowhere, and clearing the flag removes the
    // link, never what it points to.
    void linkAsAFlag_data()
    {
        QTest::addColumn<QString>("target");  // "missing", "file" or "folder"
        QTest::newRow("dangling") << "missing";
        QTest::newRow("to a file") << "file";
        QTest::newRow("to a folder") << "folder";
    }
    void linkAsAFlag()
    {
        QFETCH(QString, target);
        TestHome home;
        Settings settings(home.settingsFolder());
        HookLog log;
        settings.setHooks(log.hooks());
        const QString pointedAt = home.path() + QStringLiteral("/elsewhere");
        if (target == QLatin1String("file"))
            QVERIFY(writeFile(pointedAt, "keep"));
        else if (target == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(pointedAt + QStringLiteral("/inside")));
        QVERIFY(QFile::link(pointedAt, home.settingsFile(Setting::EnableSeconds)));

        QVERIFY(settings.isOn(Setting::EnableSeconds));
        StdoutCapture out;
        settings.writeFlag(Setting::EnableSeconds, false);
        QVERIFY(out.lines().isEmpty());
        QCOMPARE(log.derived, 1);
        QVERIFY(!QFileInfo(home.settingsFile(Setting::EnableSeconds)).isSymLink());
        QVERIFY(!settings.isOn(Setting::EnableSeconds));
        if (target == QLatin1String("file")) {
            QFile kept(pointedAt);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("keep"));
        } else if (target == QLatin1String("folder")) {
            QVERIFY(QFileInfo(pointedAt + QStringLiteral("/inside")).isDir());
        } else {
            QVERIFY(!QFileInfo::exists(pointedAt));
        }
    }

    void folderInTheWayOfAFlag()
    {
        TestHome home;
        Settings settings(home.settingsFolder());
        HookLog log;
        settings.setHooks(log.hooks());
        QVERIFY(QDir().mkdir(home.settingsFile(Setting::DisableDate)));
        StdoutCapture out;
        settings.writeFlag(Setting::DisableDate, false);
        QCOMPARE(out.lines().size(), 1);
        QVERIFY(settings.isOn(Setting::DisableDate));
        QCOMPARE(log.derived, 0);
        QCOMPARE(log.restarted, 0);
    }

    void withoutSettingsFolder()
    {
        TestHome home(false);
        Settings settings(home.settingsFolder());
        HookLog log;
        settings.setHooks(log.hooks());
        StdoutCapture out;
        QVERIFY(!settings.isOn(Setting::EnableSeconds));
        QCOMPARE(settings.readValue(Setting::PreferredLanguage), QString());
        settings.writeFlag(Setting::EnableSeconds, true);
        settings.writeValue(Setting::PreferredLanguage, "de");
        QCOMPARE(out.lines().size(), 2);
        QCOMPARE(log.derived, 0);
        QVERIFY(!QFileInfo::exists(home.settingsFolder()));
    }

    void valuesAreWholeFiles()
    {
        TestHome home;
        Settings settings(home.settingsFolder());
        HookLog log;
        settings.setHooks(log.hooks());
        settings.writeValue(Setting::PreferredLanguage, "default");
        QCOMPARE(settings.readValue(Setting::PreferredLanguage), QString("default"));
        settings.writeValue(Setting::PreferredLanguage, "de");  // truncates
        QCOMPARE(settings.readValue(Setting::PreferredLanguage), QString("de"));
        QCOMPARE(log.derived, 2);
        QCOMPARE(log.restarted, 0);  // the language counts from the next start
        settings.writeValue(Setting::CornerOffset, "30");
        QCOMPARE(log.derived, 3);
        QCOMPARE(log.restarted, 1);  // the clocks are placed with it
        QCOMPARE(log.tray, 0);

        QFile f(home.settingsFile(Setting::PreferredLanguage));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("default\n");
        f.close();
        // The line break echo writes at the end is no part of the value.
        QCOMPARE(settings.readValue(Setting::PreferredLanguage), QString("default"));
        QVERIFY(f.remove());
        QCOMPARE(settings.readValue(Setting::PreferredLanguage), QString());
    }

    // Only a small regular file holds a value. What else may stand in its
    // place reads as empty, told once however often it is read, without
    // reading it (a pipe would block, a device or a huge file never end).
    void valueFilesThatHoldNoValue_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");  // empty: read as "de"
        QTest::newRow("small file") << "de" << QString();
        QTest::newRow("at the limit") << "limit" << QString();
        QTest::newRow("one byte over") << "over"
                                       << "larger than 4096 bytes";
        QTest::newRow("a gigabyte") << "huge"
                                    << "larger than 4096 bytes";
        QTest::newRow("pipe") << "fifo"
                              << "not a regular file";
        QTest::newRow("link to a device") << "device"
                                          << "not a regular file";
        QTest::newRow("folder") << "folder"
                                << "not a regular file";
    }
    void valueFilesThatHoldNoValue()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        TestHome home;
        const QString path = home.settingsFile(Setting::PreferredLanguage);
        const QByteArray limit = "de" + QByteArray(Settings::maxValueBytes - 3, ' ') + "\n";
        if (kind == "de")
            QVERIFY(writeFile(path, "de"));
        else if (kind == "limit")
            QVERIFY(writeFile(path, limit));
        else if (kind == "over")
            QVERIFY(writeFile(path, limit + "x"));
        else if (kind == "huge") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 30));  // sparse
        } else if (kind == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "device")
            QVERIFY(QFile::link("/dev/zero", path));
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        StdoutCapture out;
        Settings settings(home.settingsFolder());  // reads every value once
        const QString first = settings.readValue(Setting::PreferredLanguage);
        settings.lookAtFolder();
        const QString second = settings.readValue(Setting::PreferredLanguage);
        const QStringList lines = out.lines();
        if (why.isEmpty()) {
            QCOMPARE(first.left(2), QString("de"));
            QCOMPARE(second, first);
            QVERIFY(lines.isEmpty());
            return;
        }
        QVERIFY(first.isEmpty() && second.isEmpty());
        QCOMPARE(lines, QStringList({"Cannot read " + path + ": " + why + "; it counts as not set"}));
        QVERIFY(!settings.isUnset(Setting::PreferredLanguage));
    }

    // A write killed half-way leaves its temporary file; the next start
    // removes exactly those, of this user, and nothing else.
    void writeLeftoversAreRemoved()
    {
        TestHome home;
        const QStringList leftovers = {"PreferredLanguage.AbC123", "CornerOffset.x1Y2z3", "PreferredLanguage.000000"};
        const QStringList kept = {
            "PreferredLanguage",          // the value itself
            "PreferredLanguage.abc12",    // five characters
            "PreferredLanguage.abc1234",  // seven
            "PreferredLanguage.abc-12",   // not a letter or digit
            "PreferredLanguage.abc12\u00e9",
            "EnableSeconds.abc123",  // a flag is never written that way
            "Notes.abc123",          // no setting's
            "xPreferredLanguage.abc123",
            "PreferredLanguage.abc123.txt",
        };
        for (const QString& name : leftovers + kept)
            QVERIFY(writeFile(home.settingsFile(name), "x"));
        QVERIFY(QDir().mkpath(home.settingsFile("PreferredLanguage.folder")));
        const QString outside = home.path() + "/outside";
        QVERIFY(writeFile(outside, "x"));
        QVERIFY(QFile::link(outside, home.settingsFile("PreferredLanguage.link12")));
        const QString othersName = home.settingsFile("PreferredLanguage.other1");
        QVERIFY(writeFile(othersName, "x"));
        const bool canChown = chown(QFile::encodeName(othersName).constData(), 65534, 65534) == 0;

        Settings settings(home.settingsFolder());
        StdoutCapture out;
        // Without root the file stays this user's, and so a leftover.
        QCOMPARE(settings.removeWriteLeftovers(), int(leftovers.size()) + (canChown ? 0 : 1));
        QVERIFY(out.lines().isEmpty());
        for (const QString& name : leftovers)
            QVERIFY2(!QFileInfo::exists(home.settingsFile(name)), qPrintable(name));
        for (const QString& name : kept + QStringList{"PreferredLanguage.folder", "PreferredLanguage.link12"})
            QVERIFY2(QFileInfo::exists(home.settingsFile(name)), qPrintable(name));
        QVERIFY(QFileInfo::exists(outside));
        if (canChown)  // only root can give a file away
            QVERIFY(QFileInfo::exists(othersName));
    }

    // A write whose bytes do not all reach the disk is a failed write: one
    // line, no derivation, and the previous value stays whole.
    void valueWriteThatCannotBeFlushed_data()
    {
        QTest::addColumn<int>("size");
        // Small enough to sit in the write buffer until the final flush.
        QTest::newRow("fails only at the flush") << 2000;
        // Written straight through, cut at the limit.
        QTest::newRow("fails half-way") << 64 * 1024;
    }
    void valueWriteThatCannotBeFlushed()
    {
        QFETCH(int, size);
        TestHome home;
        Settings settings(home.settingsFolder());
        HookLog log;
        settings.setHooks(log.hooks());
        settings.writeValue(Setting::PreferredLanguage, "default");
        QCOMPARE(log.derived, 1);
        StdoutCapture out;
        {
            FileSizeLimit limit(1024);  // room for the captured line
            QVERIFY(limit.ok());
            settings.writeValue(Setting::PreferredLanguage, QString(size, QLatin1Char('x')));
        }
        const QStringList lines = out.lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith("Cannot write " + fileNameOf(Setting::PreferredLanguage) + ": "),
                 qPrintable(lines.first()));
        QCOMPARE(log.derived, 1);
        QCOMPARE(settings.readValue(Setting::PreferredLanguage), QString("default"));
        // No temporary file is left beside the settings.
        QCOMPARE(QDir(home.settingsFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({fileNameOf(Setting::PreferredLanguage)}));
    }

    // When the file cannot be replaced (on Windows: someone has it open
    // without delete sharing), the write is tried again and then made in
    // place: the value is never lost, and nothing is said.
    void valueWriteWhenTheFileCannotBeReplaced()
    {
        TestHome home;
        Settings settings(home.settingsFolder());
        HookLog log;
        settings.setHooks(log.hooks());
        settings.writeValue(Setting::PreferredLanguage, "default");
        const QString over = home.path() + QStringLiteral("/mounted");
        QVERIFY(writeFile(over, "default"));
        ReplacementRefused refused(home.settingsFile(Setting::PreferredLanguage), over);
        if (!refused.ok())
            QSKIP("no mount namespace of our own here (needs root)");

        StdoutCapture out;
        settings.writeValue(Setting::PreferredLanguage, "de");
        QCOMPARE(out.lines(), QStringList());
        QCOMPARE(settings.readValue(Setting::PreferredLanguage), QString("de"));
        QCOMPARE(log.derived, 2);
        QCOMPARE(QDir(home.settingsFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({fileNameOf(Setting::PreferredLanguage)}));
    }

    // Where neither way works, the one line of a failed write stays.
    void valueWriteWithAFolderInTheWay()
    {
        TestHome home;
        Settings settings(home.settingsFolder());
        HookLog log;
        settings.setHooks(log.hooks());
        QVERIFY(QDir(home.settingsFolder()).mkpath(fileNameOf(Setting::PreferredLanguage) + "/inside"));
        StdoutCapture out;
        settings.writeValue(Setting::PreferredLanguage, "de");
        const QStringList lines = out.lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith("Cannot write " + fileNameOf(Setting::PreferredLanguage) + ": "),
                 qPrintable(lines.first()));
        QCOMPARE(log.derived, 0);
        QVERIFY(QFileInfo(home.settingsFile(fileNameOf(Setting::PreferredLanguage) + "/inside")).isDir());
    }

    void failedDerivationSkipsTheRebuild()
    {
        TestHome home;
        Settings settings(home.settingsFolder());
        HookLog log;
        log.deriveFails = true;
        settings.setHooks(log.hooks());
        StdoutCapture out;
        settings.writeFlag(Setting::EnableWeekDay, true);
        settings.writeFlag(Setting::DisableSystemTray, true);
        settings.writeValue(Setting::CornerOffset, "30");
        QVERIFY(settings.isOn(Setting::EnableWeekDay));  // the file was written
        QVERIFY(settings.isOn(Setting::DisableSystemTray));
        QCOMPARE(settings.readValue(Setting::CornerOffset), QString("30"));
        QCOMPARE(log.derived, 3);
        QCOMPARE(log.restarted, 0);
        QCOMPARE(log.tray, 0);
        QCOMPARE(out.lines(), QStringList({"unsupported locale setting", "unsupported locale setting",
                                           "unsupported locale setting"}));
    }

    // The file names are the settings folder's format: a few known ones
    // stay as they are, and no two settings share a file.
    void tableKeepsTheFileFormat()
    {
        QCOMPARE(fileNameOf(Setting::WelcomeNoticeShown), QString("Updated2.4Already"));
        QCOMPARE(fileNameOf(Setting::DisableDate), QString("DisableDate"));
        QCOMPARE(fileNameOf(Setting::EnableHideOnRDP), QString("EnableHideOnRDP"));
        QCOMPARE(fileNameOf(Setting::PreferredLanguage), QString("PreferredLanguage"));
        QCOMPARE(rowOf(Setting::PreferredLanguage).kind, SettingKind::Value);
        QCOMPARE(QString(rowOf(Setting::PreferredLanguage).defaultValue), QString("default"));
        QCOMPARE(fileNameOf(Setting::CornerOffset), QString("CornerOffset"));
        QCOMPARE(rowOf(Setting::CornerOffset).kind, SettingKind::Value);
        QCOMPARE(QString(rowOf(Setting::CornerOffset).defaultValue), QString("0"));
        QCOMPARE(rowOf(Setting::CornerOffset).needs, ChangeNeeds::RebuiltClocks);
        QSet<QString> names;
        for (const SettingRow& row : settingTable) {
            const QString name = fileNameOf(row.setting);
            QVERIFY2(!name.isEmpty() && !name.contains('/') && !name.contains('\\'), qPrintable(name));
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            QCOMPARE(row.kind == SettingKind::Value, row.defaultValue != nullptr);
        }
    }

    // CornerOffset holds a distance in design pixels; anything else counts
    // as 0 and says why.
    void cornerOffsetParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("fine");
        QTest::newRow("missing or empty") << "" << 0 << true;
        QTest::newRow("zero") << "0" << 0 << true;
        QTest::newRow("a distance") << "120" << 120 << true;
        QTest::newRow("with a line break, as echo writes it") << "40\n" << 40 << true;
        QTest::newRow("blanks around") << "  75\r\n" << 75 << true;
        QTest::newRow("the largest") << "10000" << 10000 << true;
        QTest::newRow("one more") << "10001" << 0 << false;
        QTest::newRow("absurdly large") << "99999999999999999999999" << 0 << false;
        QTest::newRow("negative") << "-20" << 0 << false;
        QTest::newRow("a word") << "left" << 0 << false;
        QTest::newRow("with a unit") << "40px" << 0 << false;
        QTest::newRow("a fraction") << "12.5" << 0 << false;
        QTest::newRow("two numbers") << "10 20" << 0 << false;
        QTest::newRow("blanks only") << " \n" << 0 << true;
    }
    void cornerOffsetParsing()
    {
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(bool, fine);
        const CornerOffsetReading reading = parseCornerOffset(text);
        QCOMPARE(reading.designPixels, pixels);
        QCOMPARE(reading.problem.isEmpty(), fine);
        if (!fine)
            QVERIFY2(reading.problem.contains("from 0 to 10000"), qPrintable(reading.problem));
    }

    // Read from the settings folder: one line for a value that is no
    // distance, cut short when the file is long; none for a good one.
    void cornerOffsetFromTheFolder()
    {
        TestHome home;
        Settings settings(home.settingsFolder());
        StdoutCapture out;
        QCOMPARE(readCornerOffset(settings), 0);
        QVERIFY(writeFile(home.settingsFile(Setting::CornerOffset), "64"));
        QCOMPARE(readCornerOffset(settings), 64);
        QVERIFY(writeFile(home.settingsFile(Setting::CornerOffset), QByteArray(1000, 'x')));
        QCOMPARE(readCornerOffset(settings), 0);
        const QStringList lines = out.lines();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first(), "CornerOffset: \"" + QString(24, 'x') +
                                    "...\" is not a whole number from 0 to 10000; the clocks stay in their corner");
    }

    // The program's own writes tell of the setting at once, after their
    // rebuild, and only when it really changed; a failed write and an
    // instance marker tell of nothing.
    void ownWritesTellOfTheChange()
    {
        TestHome home;
        Settings settings(home.settingsFolder());
        HookLog log;
        settings.setHooks(log.hooks());
        QList<Setting> heard;
        int restartsWhenHeard = -1;
        connect(&settings, &Settings::changed, &settings, [&](Setting setting) {
            heard << setting;
            restartsWhenHeard = log.restarted;
        });

        settings.writeFlag(Setting::ClockOnTheLeft, true);
        QCOMPARE(heard, QList<Setting>{Setting::ClockOnTheLeft});
        QCOMPARE(restartsWhenHeard, 1);
        settings.writeFlag(Setting::ClockOnTheLeft, true);  // on already
        settings.writeFlag(Setting::EnableSeconds, false);  // off already
        settings.writeMarker(QStringLiteral("TarnwickRunning5.0"));
        QCOMPARE(heard.size(), 1);
        QCOMPARE(log.derived, 4);  // each write derived the format all the same

        settings.writeValue(Setting::PreferredLanguage, "de");
        settings.writeValue(Setting::PreferredLanguage, "de");
        QVERIFY(QDir().mkdir(home.settingsFile(Setting::DisableDate)));  // cannot be removed as a file
        StdoutCapture out;
        settings.writeFlag(Setting::DisableDate, false);
        QCOMPARE(out.lines().size(), 1);
        QCOMPARE(heard, (QList<Setting>{Setting::ClockOnTheLeft, Setting::PreferredLanguage}));
    }

    // Changes made by hand are told when the folder is looked at: each
    // changed setting once, whichever way it changed.
    void lookAtFolderTellsOfChangesByHand()
    {
        TestHome home;
        QVERIFY(QFile(home.settingsFile(Setting::EnableWeekDay)).open(QIODevice::WriteOnly));
        Settings settings(home.settingsFolder());
        QSignalSpy heard(&settings, &Settings::changed);

        settings.lookAtFolder();
        QCOMPARE(heard.size(), 0);  // as it was when the settings were made

        QVERIFY(QFile::remove(home.settingsFile(Setting::EnableWeekDay)));
        QVERIFY(QFile(home.settingsFile(Setting::ForceDarkTheme)).open(QIODevice::WriteOnly));
        QVERIFY(writeFile(home.settingsFile(Setting::PreferredLanguage), "fr"));
        QVERIFY(QFile(home.settingsFile(QStringLiteral("TarnwickRunning5.0"))).open(QIODevice::WriteOnly));
        settings.lookAtFolder();
        QList<Setting> told;
        for (const QList<QVariant>& call : heard)
            told << call.first().value<Setting>();
        std::sort(told.begin(), told.end());
        QList<Setting> expected{Setting::EnableWeekDay, Setting::ForceDarkTheme, Setting::PreferredLanguage};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(told, expected);

        heard.clear();
        settings.lookAtFolder();
        QCOMPARE(heard.size(), 0);
    }

    // The folder's own watch brings a flag made by hand to the notice.
    void folderWatchBringsChangesByHand()
    {
        TestHome home;
        Settings settings(home.settingsFolder());
        SettingsFolderWatch watch(settings.folder());
        QVERIFY(watch.isWatching());
        connect(&watch, &SettingsFolderWatch::changed, &settings, &Settings::lookAtFolder);
        QSignalSpy heard(&settings, &Settings::changed);
        QVERIFY(QFile(home.settingsFile(Setting::ForceOnBottom)).open(QIODevice::WriteOnly));
        QTRY_COMPARE(heard.size(), 1);
        QCOMPARE(heard.first().first().value<Setting>(), Setting::ForceOnBottom);
    }

    // A value file edited where it is changes no entry of the folder; the
    // watch brings it all the same, also after the program replaced the
    // file with a write of its own.
    void folderWatchBringsValuesWrittenInPlace()
    {
        TestHome home;
        QVERIFY(writeFile(home.settingsFile(Setting::CornerOffset), "10"));
        Settings settings(home.settingsFolder());
        SettingsFolderWatch watch(settings.folder());
        connect(&watch, &SettingsFolderWatch::changed, &settings, &Settings::lookAtFolder);
        QSignalSpy heard(&settings, &Settings::changed);
        const auto overwrite = [&home](const QByteArray& text) {
            QFile file(home.settingsFile(Setting::CornerOffset));
            QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));  // the same file, not a new one
            QCOMPARE(file.write(text), text.size());
        };
        overwrite("20");
        QTRY_COMPARE(heard.size(), 1);
        QCOMPARE(heard.last().first().value<Setting>(), Setting::CornerOffset);
        settings.writeValue(Setting::CornerOffset, "30");
        QCOMPARE(heard.size(), 2);
        overwrite("40");
        QTRY_COMPARE(heard.size(), 3);
        QCOMPARE(settings.readValue(Setting::CornerOffset), QString("40"));
    }
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
