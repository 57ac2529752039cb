// SPDX-License-Identifier: MIT
// The real binary: start-up, the settings folder, "--quit-on-loaded" and the
// orderly end.
#include "support/ProgramRun.h"
#include "support/TestHome.h"

#include <QtTest>

using tarnwick::test::ProgramRun;
using tarnwick::test::TestHome;

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartCreatesTheSettingsFolder()
    {
        TestHome home(false);
        QTemporaryDir tmp;
        ProgramRun run(home.path());
        run.env().insert("TMPDIR", tmp.path());
        run.start({"--quit-on-loaded"});
        QVERIFY(run.waitForExit(20000));
        QVERIFY(!run.crashed());
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(QFileInfo(home.settingsFolder()).isDir());
        QFile language(home.settingsFile("PreferredLanguage"));
        QVERIFY(language.open(QIODevice::ReadOnly));
        QCOMPARE(language.readAll(), QByteArray("default"));
        // The private temporary folder is gone at the end.
        QCOMPARE(QDir(tmp.path()).entryList({"tarnwick-*"}, QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    void updatedStartEndsWithZero()
    {
        TestHome home;
        QVERIFY(QFile(home.settingsFile("Updated2.4Already")).open(QIODevice::WriteOnly));
        ProgramRun run(home.path());
        run.start({"--quit-on-loaded"});
        QVERIFY(run.waitForExit(20000));
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(!run.crashed());
    }

    void settingsFolderBlockedByAFile()
    {
        TestHome home(false);
        QVERIFY(QFile(home.settingsFolder()).open(QIODevice::WriteOnly));
        ProgramRun run(home.path());
        run.start({"--quit-on-loaded"});
        QVERIFY(run.waitForExit(20000));
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(!run.crashed());
        QVERIFY(run.lines().filter("settings will not be stored").size() == 1);
        QVERIFY(QFileInfo(home.settingsFolder()).isFile());
    }

    void optionsAreCaseSensitive()
    {
        TestHome home;
        QVERIFY(QFile(home.settingsFile("Updated2.4Already")).open(QIODevice::WriteOnly));
        ProgramRun run(home.path());
        run.start({"--Quit-On-Loaded"});
        QVERIFY(!run.waitForExit(3000));  // still running: the option did not match
        QVERIFY(run.running());
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
