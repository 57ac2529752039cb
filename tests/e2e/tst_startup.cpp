// SPDX-License-Identifier: MIT
// The real binary: start-up, the settings folder, "--quit-on-loaded" and the
// orderly end.
#include "support/ProgramRun.h"
#include "support/TestHome.h"
#include "support/XDesktop.h"

#include <QtTest>

using tarnwick::Setting;
using tarnwick::test::pressReturnInWindow;
using tarnwick::test::ProgramRun;
using tarnwick::test::TestHome;
using tarnwick::test::waitForWindow;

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
        // The first start shows the settings window and then the welcome
        // notice; start-up goes on once the user closes the notice.
        QVERIFY(!waitForWindow("Tarnwick updated!", 20000).isEmpty());
        QVERIFY(!waitForWindow("Tarnwick Settings", 1000).isEmpty());
        QVERIFY(run.running());
        QVERIFY(pressReturnInWindow("Tarnwick updated!", 5000));
        QVERIFY(run.waitForExit(20000));
        QVERIFY(QFileInfo::exists(home.settingsFile(Setting::WelcomeNoticeShown)));
        QVERIFY(!run.crashed());
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(QFileInfo(home.settingsFolder()).isDir());
        QFile language(home.settingsFile(Setting::PreferredLanguage));
        QVERIFY(language.open(QIODevice::ReadOnly));
        QCOMPARE(language.readAll(), QByteArray("default"));
        // The private temporary folder is gone at the end.
        QCOMPARE(QDir(tmp.path()).entryList({"tarnwick-*"}, QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    void updatedStartEndsWithZero()
    {
        TestHome home;
        QVERIFY(QFile(home.settingsFile(Setting::WelcomeNoticeShown)).open(QIODevice::WriteOnly));
        ProgramRun run(home.path());
        run.start({"--quit-on-loaded"});
        QVERIFY(run.waitForExit(20000));
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(!run.crashed());
    }

    // Without a settings folder the program runs without stored settings
    // and says so once. Nothing could record that the welcome notice was
    // shown, so it would come at every start: it is left out, and
    // "--quit-on-loaded" returns without anyone closing a box.
    void withoutASettingsFolder_data()
    {
        QTest::addColumn<bool>("homeExists");
        QTest::newRow("a file in the way") << true;
        QTest::newRow("no home folder") << false;
    }
    void withoutASettingsFolder()
    {
        QFETCH(bool, homeExists);
        TestHome home(false);
        QVERIFY(QFile(home.settingsFolder()).open(QIODevice::WriteOnly));
        const QString homePath = homeExists ? home.path() : home.path() + "/missing";
        ProgramRun run(homePath);
        run.start({"--quit-on-loaded"});
        QVERIFY(run.waitForExit(20000));
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(!run.crashed());
        const QStringList lines = run.lines();
        QVERIFY2(lines.filter("settings will not be stored").size() == 1, qPrintable(lines.join('\n')));
        QVERIFY2(lines.filter("Cannot write").isEmpty(), qPrintable(lines.join('\n')));
        QVERIFY(QFileInfo(home.settingsFolder()).isFile());
    }

    void settingsOptionOpensTheWindowInTheChosenLanguage()
    {
        TestHome home;
        QVERIFY(QFile(home.settingsFile(Setting::WelcomeNoticeShown)).open(QIODevice::WriteOnly));
        QFile language(home.settingsFile(Setting::PreferredLanguage));
        QVERIFY(language.open(QIODevice::WriteOnly));
        language.write("de");
        language.close();
        ProgramRun run(home.path());
        run.start({"--settings"});
        const QString id = waitForWindow("Tarnwick-Einstellungen", 20000);
        QVERIFY2(!id.isEmpty(), "the settings window, titled in German");
        // Closing the window only hides it; the program goes on.
        QCOMPARE(QProcess::execute("xdotool", {"windowclose", id}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(waitForWindow("Tarnwick-Einstellungen", 200).isEmpty(), 5000);
        QVERIFY(!run.waitForExit(2000));
        QVERIFY(run.running());
    }

    void optionsAreCaseSensitive()
    {
        TestHome home;
        QVERIFY(QFile(home.settingsFile(Setting::WelcomeNoticeShown)).open(QIODevice::WriteOnly));
        ProgramRun run(home.path());
        run.start({"--Quit-On-Loaded"});
        QVERIFY(!run.waitForExit(3000));  // still running: the option did not match
        QVERIFY(run.running());
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
