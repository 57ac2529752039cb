// SPDX-License-Identifier: MIT
// Shell operations and the resolver on Linux. Started programs are small
// scripts in a temporary folder that write down how they were called, so
// every argument can be compared byte for byte; the desktop's opener is
// replaced the same way through PATH.

#include "platform/x11/X11Platform.h"

#include <QtTest>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

using namespace tarnwick;

namespace {

// Writes "<argument count>:<first argument>" next to itself, atomically,
// so a reader never sees half a file.
const char* const recorderScript = "#!/bin/sh\n"
                                   "printf '%s:%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";

bool writeRecorder(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(recorderScript) > 0 &&
           file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What `action` prints on standard output, read from the file descriptor
// itself so that nothing buffered is missed.
QString captureStdout(const std::function<void()>& action)
{
    QTemporaryFile capture;
    if (!capture.open())
        return QString();
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(capture.handle(), STDOUT_FILENO);
    try {
        action();
    } catch (...) {
        std::fflush(stdout);
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
        throw;
    }
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    capture.seek(0);
    return QString::fromUtf8(capture.readAll());
}

// PATH changed for the lifetime of the object.
class ScopedPath {
public:
    explicit ScopedPath(const QByteArray& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path); }
    ~ScopedPath() { qputenv("PATH", saved_); }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    QByteArray saved_;
};

}  // namespace

class TestX11Shell : public QObject {
    Q_OBJECT

private:
    x11::X11Platform platform;
    QTemporaryDir temp;
    // A folder whose name a command shell would take apart.
    QString awkward;

private slots:
    void initTestCase()
    {
        QVERIFY(temp.isValid());
        awkward = temp.path() + "/a & b; $(x)";
        QVERIFY(QDir().mkpath(awkward));
        // Anything that a shell would run by mistake lands here.
        QVERIFY(QDir::setCurrent(temp.path()));
    }

    void startDetachedPassesExactlyOneArgument_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("option") << "--settings";
        QTest::newRow("spaces") << "two words  and more";
        QTest::newRow("shell operators") << "a&b|c;d>e";
        QTest::newRow("command substitution") << "$(touch injected) `touch injected`";
        QTest::newRow("quotes") << "it's \"quoted\"";
        QTest::newRow("non-ASCII") << QStringLiteral("Zürich ✓ 時計");
        QTest::newRow("empty") << "";
    }
    void startDetachedPassesExactlyOneArgument()
    {
        QFETCH(QString, argument);
        const QString program = awkward + "/record args.sh";
        QFile::remove(program + ".out");
        QVERIFY(writeRecorder(program));
        QVERIFY(platform.startDetached(program.toStdString(), argument.toStdString()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + ".out"), 10000);
        QCOMPARE(readAll(program + ".out"), "1:" + argument);
        QVERIFY(!QFile::exists(temp.path() + "/injected"));
    }

    void startDetachedOfMissingProgramFails()
    {
        QVERIFY(!platform.startDetached((temp.path() + "/no such program").toStdString(), "--settings"));
    }

    // The installer's start: one argument, intact, and its exit code back.
    void startedProgramReportsItsExitCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("success") << 0;
        QTest::newRow("error 2") << 2;
        QTest::newRow("error 77") << 77;
    }
    void startedProgramReportsItsExitCode()
    {
        QFETCH(int, code);
        const QString program = awkward + "/installer & co.sh";
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\nprintf '%s:%s' \"$#\" \"$1\" > \"$0.out\"\nexit " + QByteArray::number(code) + "\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const auto started = platform.startProgram(program.toStdString(), "/verysilent");
        QVERIFY(started);
        QCOMPARE(started->waitForExit(), std::optional<int>(code));
        QCOMPARE(readAll(program + ".out"), QString("1:/verysilent"));
        QVERIFY(!platform.startProgram((temp.path() + "/no such program").toStdString(), "/silent"));
    }

    // An interrupt from another thread ends the wait; the program runs on.
    void interruptEndsTheWaitForAStartedProgram()
    {
        const QString program = temp.path() + "/slow installer.sh";
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\nexec sleep 20\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const auto started = platform.startProgram(program.toStdString(), "/silent");
        QVERIFY(started);
        std::thread interrupter([&started] { started->interrupt(); });
        const std::optional<int> exitCode = started->waitForExit();
        interrupter.join();
        QCOMPARE(exitCode, std::optional<int>());
    }

    void windowsSettingsPagesOnlyPrintALine_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("regional settings") << "intl.cpl";
        QTest::newRow("startup apps") << "ms-settings:startupapps";
    }
    void windowsSettingsPagesOnlyPrintALine()
    {
        QFETCH(QString, target);
        // With no opener on PATH, any attempt to hand the target over would
        // throw; these targets must not even try.
        QTemporaryDir empty;
        const ScopedPath path(empty.path().toUtf8());
        const QString printed = captureStdout([&] { platform.shellOpen(target.toStdString()); });
        QCOMPARE(printed.count('\n'), 1);
        QVERIFY2(printed.endsWith('\n') && printed.contains(target), qPrintable(printed));
    }

    void webAddressGoesToTheDesktopOpener()
    {
        const QString opener = awkward + "/xdg-open";
        QFile::remove(opener + ".out");
        QVERIFY(writeRecorder(opener));
        const QString url = "https://example.org/donate?a=1&b=2;c=$(x)";
        {
            const ScopedPath path(awkward.toUtf8() + ":" + qgetenv("PATH"));
            platform.shellOpen(url.toStdString());
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opener + ".out"), 10000);
        QCOMPARE(readAll(opener + ".out"), "1:" + url);
    }

    void executableIsStartedWithoutArguments()
    {
        // The relaunch opens the program's own executable.
        const QString program = awkward + "/relaunched";
        QFile::remove(program + ".out");
        QVERIFY(writeRecorder(program));
        platform.shellOpen(program.toStdString());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + ".out"), 10000);
        QCOMPARE(readAll(program + ".out"), QStringLiteral("0:"));
    }

    void openWithoutAnOpenerThrows()
    {
        QTemporaryDir empty;
        const ScopedPath path(empty.path().toUtf8());
        QVERIFY_EXCEPTION_THROWN(platform.shellOpen("https://example.org/"), PlatformError);
    }

    void canonicalHostName()
    {
        QCOMPARE(platform.canonicalHostName("localhost"), std::string("localhost"));
        // Not resolvable, and (the check connects over IPv4) a host with
        // only an IPv6 address.
        for (const char* host : {"", "::1"}) {
            try {
                platform.canonicalHostName(host);
                QFAIL(qPrintable(QStringLiteral("\"%1\" resolved").arg(QLatin1String(host))));
            } catch (const PlatformError& error) {
                QVERIFY2(QByteArray(error.what()).contains("cannot resolve"), error.what());
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestX11Shell)
#include "tst_x11shell.moc"
