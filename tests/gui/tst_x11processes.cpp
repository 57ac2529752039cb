// SPDX-License-Identifier: MIT
// Process names on Linux: the naming rule against hand-made proc trees
// (every fallback can be set up exactly), then the real /proc through the
// platform.

#include "platform/x11/ProcFs.h"
#include "platform/x11/X11Platform.h"

#include <QtTest>

#include <algorithm>
#include <set>

using namespace tarnwick;

namespace {

// One process directory of a hand-made proc tree; an empty exe target
// means the link cannot be read, a null cmdline or comm a missing file.
bool makeProcess(const QString& dir, const QString& exeTarget, const QByteArray& cmdline, const QByteArray& comm)
{
    if (!QDir().mkpath(dir))
        return false;
    // The link stores its target as plain text and the target need not exist, so a row can point
    // at any program path, even one ending in " (deleted)".
    if (!exeTarget.isEmpty() && !QFile::link(exeTarget, dir + "/exe"))
        return false;
    const auto write = [&](const char* name, const QByteArray& content) {
        // Null and empty differ here: QByteArray() leaves the file out, while QByteArray("")
        // creates it with no content.
        if (content.isNull())
            return true;
        QFile file(dir + "/" + name);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    return write("cmdline", cmdline) && write("comm", comm);
}

QByteArray args(std::initializer_list<const char*> words)
{
    // Starting from "" rather than a default QByteArray keeps the result non-null even for an
    // empty list, so makeProcess would still write the file.
    QByteArray joined("");
    for (const char* word : words) {
        joined += word;
        // Each word, the last included, ends in a NUL as in a real cmdline: {"sleep", "30"}
        // becomes 9 bytes, 5 + 1 + 2 + 1.
        joined += '\0';
    }
    return joined;
}

std::vector<std::string> allProcessNames(Platform& platform)
{
    std::vector<std::string> names;
    platform.visitProcessNames([&](const std::string& name) {
        names.push_back(name);
        return Visit::Continue;
    });
    return names;
}

bool contains(const std::vector<std::string>& names, const QString& name)
{
    return std::find(names.begin(), names.end(), name.toStdString()) != names.end();
}

}  // namespace

class TestX11Processes : public QObject {
    Q_OBJECT

private slots:
    void namingRule_data()
    {
        QTest::addColumn<QString>("exeTarget");
        QTest::addColumn<QByteArray>("cmdline");
        QTest::addColumn<QByteArray>("comm");
        QTest::addColumn<QString>("expected");  // null: no such process

        QTest::newRow("executable") << "/usr/bin/sleep" << args({"sleep", "30"}) << QByteArray("sleep\n") << "sleep";
        // The marker has to go but the space inside the name has to stay. The command line says
        // only "probe", so it cannot supply the expected name.
        QTest::newRow("executable deleted while running") << "/opt/tools/tarnwick probe (deleted)" << args({"probe"})
                                                          << QByteArray("tarnwick probe\n") << "tarnwick probe";
        // comm holds at most 15 characters, here "averyverylongpr". The file name in the first
        // argument begins with those, so the full name is expected from there.
        QTest::newRow("link unreadable, long name") << QString() << args({"/opt/app/averyverylongprogramname", "-x"})
                                                    << QByteArray("averyverylongpr\n") << "averyverylongprogramname";
        // The first argument is now a status text; cut at its last slash it would give "0". It
        // does not match comm, so comm is expected.
        QTest::newRow("link unreadable, command line rewritten")
            << QString() << args({"sshd: user@pts/0"}) << QByteArray("sshd\n") << "sshd";
        // The slash belongs to the name: treating comm as a path would leave "0:1".
        QTest::newRow("kernel thread") << QString() << QByteArray("") << QByteArray("kworker/0:1\n") << "kworker/0:1";
        // The link can be read but names the Wine loader, so the expected name is that of the
        // Windows program, as comm has it.
        QTest::newRow("Windows program under Wine")
            << "/usr/lib/wine/wine64-preloader" << args({"C:\\windows\\system32\\mstsc.exe"})
            << QByteArray("mstsc.exe\n") << "mstsc.exe";
        QTest::newRow("ended while read") << QString() << QByteArray() << QByteArray() << QString();
    }
    void namingRule()
    {
        QFETCH(QString, exeTarget);
        QFETCH(QByteArray, cmdline);
        QFETCH(QByteArray, comm);
        QFETCH(QString, expected);
        QTemporaryDir proc;
        QVERIFY(makeProcess(proc.path() + "/4321", exeTarget, cmdline, comm));
        const x11::ProcFs procFs(proc.path().toStdString());

        const std::optional<std::string> name = procFs.processName(4321);
        // QString() is null while a string literal never is, so this tells "no name" from any
        // expected name before the optional is read.
        QCOMPARE(name.has_value(), !expected.isNull());
        if (name)
            QCOMPARE(QString::fromStdString(*name), expected);
        QVERIFY(!procFs.processName(4322));  // no directory at all
    }

    void listSkipsOtherEntriesAndEndedProcesses()
    {
        QTemporaryDir proc;
        QVERIFY(makeProcess(proc.path() + "/1", "/usr/sbin/init", args({"/sbin/init"}), "init\n"));
        QVERIFY(makeProcess(proc.path() + "/77", QString(), QByteArray(), QByteArray()));  // ended
        QVERIFY(makeProcess(proc.path() + "/300", QString(), "", "kthreadd\n"));
        // Complete process data under a non-numeric directory name: if the visit took it,
        // "impostor" would show up in the list.
        QVERIFY(makeProcess(proc.path() + "/sys", "/usr/bin/impostor", args({"impostor"}), "impostor\n"));
        // The relative target resolves inside the tree, so "self" leads to process 1. Following it
        // would report "init" twice, which the multiset below would reveal.
        QVERIFY(QFile::link("1", proc.path() + "/self"));
        const x11::ProcFs procFs(proc.path().toStdString());

        std::multiset<std::string> names;
        procFs.visitProcessNames([&](const std::string& name) {
            names.insert(name);
            return Visit::Continue;
        });
        QCOMPARE(names, (std::multiset<std::string>{"init", "kthreadd"}));

        // Two names are available in this tree, so a count of 1 shows that Visit::Stop ended the
        // walk.
        int calls = 0;
        procFs.visitProcessNames([&](const std::string&) {
            ++calls;
            return Visit::Stop;
        });
        QCOMPARE(calls, 1);
    }

    void missingProcFileSystemIsAnError()
    {
        QTemporaryDir parent;
        // The root itself is absent here, which must throw, unlike a missing process directory
        // under an existing root, which just yields no name.
        const x11::ProcFs procFs((parent.path() + "/absent").toStdString());
        QVERIFY_EXCEPTION_THROWN(procFs.processName(1), PlatformError);
        QVERIFY_EXCEPTION_THROWN(procFs.visitProcessNames([](const std::string&) { return Visit::Continue; }),
                                 PlatformError);
    }

    void ownProcessByIdAndInTheList()
    {
        x11::X11Platform platform;
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QCOMPARE(platform.processName(static_cast<std::uint32_t>(QCoreApplication::applicationPid())),
                 self.toStdString());
        QVERIFY(contains(allProcessNames(platform), self));
    }

    void absentProcessesHaveNoName_data()
    {
        QTest::addColumn<bool>("ended");
        QTest::addColumn<quint32>("pid");
        QTest::newRow("pid 0") << false << 0u;
        QTest::newRow("beyond any pid") << false << 0xffffffffu;
        QTest::newRow("ended child") << true << 0u;
    }
    void absentProcessesHaveNoName()
    {
        QFETCH(bool, ended);
        QFETCH(quint32, pid);
        if (ended) {
            QProcess child;
            child.start(QStringLiteral("true"), QStringList());
            QVERIFY(child.waitForStarted());
            // The id must be taken while QProcess still holds it, as it is reset once the child
            // has finished.
            pid = static_cast<quint32>(child.processId());
            // Waiting also reaps the child; a zombie would keep its /proc entry.
            QVERIFY(child.waitForFinished());
        }
        x11::X11Platform platform;
        QCOMPARE(platform.processName(pid), std::string());
    }

    void runningProgramIsNamedAfterItsFileEvenWhenDeleted()
    {
        QTemporaryDir dir;
        const QString copy = dir.path() + "/tarnwick probe";
        QVERIFY(QFile::copy(QStandardPaths::findExecutable("sleep"), copy));
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));
        QProcess child;
        child.start(copy, {"30"});
        // Returns once the program has been executed, so removing the file afterwards cannot stop
        // it from starting.
        QVERIFY(child.waitForStarted());
        QVERIFY(QFile::remove(copy));  // the link now ends in " (deleted)"

        x11::X11Platform platform;
        const std::string name = platform.processName(static_cast<std::uint32_t>(child.processId()));
        // Both results are gathered while the child runs and checked only after it is gone,
        // because a failed check returns from the function at once.
        const bool listed = contains(allProcessNames(platform), "tarnwick probe");
        child.kill();
        child.waitForFinished();
        QCOMPARE(name, std::string("tarnwick probe"));
        QVERIFY(listed);
    }
};

// Supplies the QCoreApplication that applicationFilePath() relies on, without needing a GUI.
QTEST_GUILESS_MAIN(TestX11Processes)
#include "tst_x11processes.moc"
