// SPDX-License-Identifier: MIT
// Start-up removes the private folders that other runs left in the
// temporary folder and the files an installer moved aside, and nothing else.
#include "app/RunFolders.h"

#include <QtTest>

#include <atomic>
#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tarnwick;

namespace {

// Another user's id: "nobody" on Debian.
constexpr uid_t otherUser = 65534;

bool makeFolderWithContent(const QString& path)
{
    if (!QDir().mkpath(path + QStringLiteral("/check-abc123")))
        return false;
    QFile f(path + QStringLiteral("/check-abc123/Brackenloft-Tarnwick-Updater.exe"));
    return f.open(QIODevice::WriteOnly) && f.write("MZ") == 2;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Files named alike in both folders, so that a walk that strays from one
// into the other finds names to delete there.
bool makeNumberedFiles(const QString& folder, int count = 20)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < count; ++i) {
        QFile f(folder + QStringLiteral("/file%1").arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write("x") != 1)
            return false;
    }
    return true;
}

int fileCount(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files).size();
}

// A process that holds a folder the way a running copy holds its own, until
// it is killed: the lock is the kernel's, so a kill is how a crash looks.
class HoldingProcess {
public:
    explicit HoldingProcess(const QString& folder)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            const auto hold = holdFolder(folder.toStdString());
            const char answer = hold ? 'y' : 'n';
            if (::write(ready[1], &answer, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char answer = 0;
        held_ = pid_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~HoldingProcess() { kill(); }
    bool held() const { return held_; }
    void kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

}  // namespace

class RunFoldersTest : public QObject {
    Q_OBJECT
private slots:
    void otherRunsFoldersGo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");  // folder, file or link (to a folder)
        QTest::addColumn<bool>("kept");

        QTest::newRow("another run's folder") << "tarnwick-a1B2c3"
                                              << "folder" << false;
        QTest::newRow("another run's folder, digits only") << "tarnwick-123456"
                                                           << "folder" << false;
        QTest::newRow("five characters") << "tarnwick-a1B2c"
                                         << "folder" << true;
        QTest::newRow("seven characters") << "tarnwick-a1B2c3d"
                                          << "folder" << true;
        QTest::newRow("not a letter or digit") << "tarnwick-a1B2c."
                                               << "folder" << true;
        QTest::newRow("a letter beyond ASCII") << QString::fromUtf8("tarnwick-a1B2c\xc3\xa9") << "folder" << true;
        QTest::newRow("a line feed after the name") << "tarnwick-a1B2c3\n"
                                                    << "folder" << true;
        QTest::newRow("other prefix") << "tarnwicks-a1B2c3"
                                      << "folder" << true;
        QTest::newRow("prefix in capitals") << "Tarnwick-a1B2c3"
                                            << "folder" << true;
        QTest::newRow("a file of that name") << "tarnwick-fi1e00"
                                             << "file" << true;
        QTest::newRow("a link of that name") << "tarnwick-1ink00"
                                             << "link" << true;
    }
    void otherRunsFoldersGo()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, kept);

        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString own = temp.filePath(QStringLiteral("tarnwick-0wn000"));
        QVERIFY(makeFolderWithContent(own));
        const QString outside = temp.filePath(QStringLiteral("elsewhere"));
        QVERIFY(makeFolderWithContent(outside));

        const QString path = temp.filePath(name);
        if (kind == QLatin1String("folder")) {
            QVERIFY(makeFolderWithContent(path));
        } else if (kind == QLatin1String("file")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QFile::link(outside, path));
        }

        const int removed = removeOtherRunFolders(temp.path(), own);

        QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), kept);
        QCOMPARE(removed, kept ? 0 : 1);
        // The own folder and whatever a link points to are never touched.
        QVERIFY(QFile::exists(own + QStringLiteral("/check-abc123/Brackenloft-Tarnwick-Updater.exe")));
        QVERIFY(QFile::exists(outside + QStringLiteral("/check-abc123/Brackenloft-Tarnwick-Updater.exe")));
    }

    // A shared temporary folder holds other users' folders of the same
    // name; what they hold (here a file of theirs) is never ours to remove,
    // whatever the rights on it allow.
    void anotherUsersFolderStays()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString theirs = temp.filePath(QStringLiteral("tarnwick-th31r5"));
        QVERIFY(makeFolderWithContent(theirs));
        const QString file = theirs + QStringLiteral("/check-abc123/Brackenloft-Tarnwick-Updater.exe");
        if (::geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        for (const QString& path : {theirs, theirs + QStringLiteral("/check-abc123"), file})
            QVERIFY(::chown(QFile::encodeName(path).constData(), otherUser, otherUser) == 0);
        QVERIFY(QFile::setPermissions(theirs, QFileDevice::Permissions(0x7777)));

        QCOMPARE(removeOtherRunFolders(temp.path(), QString()), 0);
        QVERIFY(QFile::exists(file));
    }

    // A link inside a run's folder goes itself; what it points to stays,
    // at any depth.
    void linksInsideAreNotFollowed_data()
    {
        QTest::addColumn<QString>("link");  // within the run's folder
        QTest::addColumn<bool>("toFolder");
        QTest::newRow("to a folder") << "victim" << true;
        QTest::newRow("to a folder, deeper down") << "a/b/c/victim" << true;
        QTest::newRow("to a file") << "a/file1" << false;
    }
    void linksInsideAreNotFollowed()
    {
        QFETCH(QString, link);
        QFETCH(bool, toFolder);

        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString victim = temp.filePath(QStringLiteral("victim"));
        QVERIFY(makeNumberedFiles(victim));
        const QString run = temp.filePath(QStringLiteral("tarnwick-a1B2c3"));
        const QString linkPath = run + QLatin1Char('/') + link;
        QVERIFY(QDir().mkpath(QFileInfo(linkPath).path()));
        QVERIFY(QFile::link(toFolder ? victim : victim + QStringLiteral("/file1"), linkPath));

        QCOMPARE(removeOtherRunFolders(temp.path(), QString()), 1);
        QVERIFY(!QFileInfo::exists(run));
        QCOMPARE(fileCount(victim), 20);
    }

    // Someone who can write in the folder swaps a subfolder for a link to
    // a folder of the victim's while the walk is inside it. A walk by path
    // would then delete the victim's files of the same names. The swap
    // starts at the first removal in the subfolder; with enough files the
    // walk is still inside when it is done (else the round is tried again).
    void folderSwappedForALinkDuringTheWalk()
    {
        constexpr int files = 3000;
        bool swappedOnce = false;
        for (int round = 0; round < 5 && !swappedOnce; ++round) {
            QTemporaryDir temp;
            QVERIFY(temp.isValid());
            const QString victim = temp.filePath(QStringLiteral("victim"));
            QVERIFY(makeNumberedFiles(victim, files));
            const QString run = temp.filePath(QStringLiteral("tarnwick-a1B2c3"));
            const QString inner = run + QStringLiteral("/inner");
            QVERIFY(makeNumberedFiles(inner, files));

            const int watch = ::inotify_init1(IN_CLOEXEC);
            QVERIFY(watch >= 0);
            QVERIFY(::inotify_add_watch(watch, QFile::encodeName(inner).constData(), IN_DELETE) >= 0);
            std::atomic<bool> swapped{false};
            std::thread swapper([&] {
                pollfd ready{watch, POLLIN, 0};
                if (::poll(&ready, 1, 10000) != 1)
                    return;
                swapped = ::rename(QFile::encodeName(inner).constData(),
                                   QFile::encodeName(run + QStringLiteral("/moved")).constData()) == 0 &&
                          ::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(inner).constData()) == 0;
            });
            removeOtherRunFolders(temp.path(), QString());
            swapper.join();
            ::close(watch);

            QCOMPARE(fileCount(victim), files);
            if (!swapped)
                continue;
            swappedOnce = true;
            // What the swap left (the link, the emptied folder) goes next time.
            QCOMPARE(removeOtherRunFolders(temp.path(), QString()), 1);
            QCOMPARE(fileCount(victim), files);
        }
        QVERIFY2(swappedOnce, "the walk never lasted long enough for the swap");
    }

    // A copy that still runs holds its folder; once it has ended, however
    // it ended, the folder goes.
    void folderOfARunningCopyStays()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString run = temp.filePath(QStringLiteral("tarnwick-a1B2c3"));
        QVERIFY(makeFolderWithContent(run));
        HoldingProcess copy(run);
        QVERIFY(copy.held());

        QCOMPARE(removeOtherRunFolders(temp.path(), QString()), 0);
        QVERIFY(QFile::exists(run + QStringLiteral("/check-abc123/Brackenloft-Tarnwick-Updater.exe")));

        copy.kill();
        QCOMPARE(removeOtherRunFolders(temp.path(), QString()), 1);
        QVERIFY(!QFileInfo::exists(run));
    }

    // The run's own folder: made and held, so another start's clean-up
    // leaves it; gone after remove(), and then nothing holds it any more.
    void runFolderIsHeldUntilRemoved()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        RunFolder own(temp.path());
        QVERIFY(own.isValid());
        QVERIFY(makeFolderWithContent(own.path()));
        QCOMPARE(QFileInfo(own.path()).path(), QFileInfo(temp.path()).filePath());

        QCOMPARE(removeOtherRunFolders(temp.path(), QString()), 0);
        QVERIFY(QFileInfo::exists(own.path()));
        QVERIFY(!holdFolder(own.path().toStdString()));

        own.remove();
        QVERIFY(!QFileInfo::exists(own.path()));
    }

    void ownFolderNamedDifferentlyStillKept()
    {
        // The own folder is compared by its real path, so a path with a
        // redundant part still names it.
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString own = temp.filePath(QStringLiteral("tarnwick-0wn000"));
        QVERIFY(makeFolderWithContent(own));
        QCOMPARE(removeOtherRunFolders(temp.path(), temp.path() + QStringLiteral("/./tarnwick-0wn000")), 0);
        QVERIFY(QFileInfo::exists(own));
    }

    // What an installer moved aside goes at the next start: exactly what
    // a setup run's journal names, only beside an installed program, and
    // never through a link. Files of anyone else in that folder stay.
    void replacedFilesGoBesideAnInstalledProgram_data()
    {
        QTest::addColumn<bool>("installed");  // files.lst beside the program
        QTest::addColumn<QString>("kind");    // what else is in "replaced"
        QTest::addColumn<bool>("removed");    // "replaced" is gone
        QTest::newRow("installed") << true << "journal only" << true;
        QTest::newRow("not installed (an unpacked zip)") << false << "journal only" << false;
        QTest::newRow("a link") << true << "link" << false;
        QTest::newRow("user files beside") << true << "user files" << false;
        QTest::newRow("journal naming paths outside") << true << "paths outside" << true;
        QTest::newRow("folder on the way is a link") << true << "linked folder" << false;
    }
    void replacedFilesGoBesideAnInstalledProgram()
    {
        QFETCH(bool, installed);
        QFETCH(QString, kind);
        QFETCH(bool, removed);

        QTemporaryDir program;
        QTemporaryDir elsewhere;
        QVERIFY(program.isValid() && elsewhere.isValid());
        if (installed)
            QVERIFY(writeBytes(program.filePath("files.lst"), ""));
        QVERIFY(makeFolderWithContent(elsewhere.path()));
        const QString outside = elsewhere.path() + "/check-abc123/Brackenloft-Tarnwick-Updater.exe";
        const QString replaced = program.filePath("replaced");
        const QString run = replaced + "/12950101";
        QByteArray journal = "Tarnwick setup: files moved aside\r\ncheck-abc123\\Brackenloft-Tarnwick-Updater.exe\r\n";
        QStringList kept;  // what must still be there afterwards
        if (kind == "link") {
            QVERIFY(QFile::link(elsewhere.path(), replaced));
        } else {
            QVERIFY(makeFolderWithContent(run));
            QVERIFY(writeBytes(run + "/plugins/qwindows.dll", "MZ"));
            journal += "plugins/qwindows.dll\r\n";
        }
        if (kind == "user files") {
            kept << replaced + "/notes.txt" << run + "/mine.txt" << replaced + "/77/photo.jpg"
                 << replaced + "/78/tarnwick.exe" << replaced + "/78.lst";
            for (const QString& file : kept)
                QVERIFY(writeBytes(file, "x"));
            QVERIFY(writeBytes(replaced + "/78.lst", "not a journal\r\ntarnwick.exe\r\n"));
        }
        if (kind == "paths outside")
            journal += "..\\..\\..\\" + QFileInfo(elsewhere.path()).fileName().toUtf8() +
                       "\\check-abc123\\Brackenloft-Tarnwick-Updater.exe\r\n" + outside.toUtf8() + "\r\n" +
                       "\\check-abc123\r\n.\r\n";
        if (kind == "linked folder") {
            QVERIFY(QDir(run + "/plugins").removeRecursively());
            QVERIFY(QFile::link(elsewhere.path() + "/check-abc123", run + "/plugins"));
            journal += "plugins/Brackenloft-Tarnwick-Updater.exe\r\n";
            kept << run + "/plugins";
        }
        if (kind != "link")
            QVERIFY(writeBytes(replaced + "/12950101.lst", journal));

        QCOMPARE(removeReplacedFiles(program.path()), removed);
        QCOMPARE(QFileInfo::exists(replaced) || QFileInfo(replaced).isSymLink(), !removed);
        QVERIFY(QFile::exists(outside));
        for (const QString& file : kept)
            QVERIFY2(QFileInfo::exists(file) || QFileInfo(file).isSymLink(), qPrintable(file));
        if (installed && kind != "link") {
            QVERIFY(!QFileInfo::exists(run + "/check-abc123"));
            QVERIFY(!QFileInfo::exists(run + "/plugins/qwindows.dll"));
            // The journal goes with its folder, and only then.
            QCOMPARE(QFileInfo::exists(replaced + "/12950101.lst"), QFileInfo::exists(run));
        }
        if (!installed)
            QVERIFY(QFileInfo::exists(run + "/check-abc123/Brackenloft-Tarnwick-Updater.exe"));
    }

    void missingTemporaryFolderRemovesNothing()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        QCOMPARE(removeOtherRunFolders(temp.filePath(QStringLiteral("missing")), QString()), 0);
    }

    void templateMatchesTheRemovedNames()
    {
        // A folder made from the template is one that a later start removes.
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        QTemporaryDir run(temp.filePath(runFolderTemplate()));
        QVERIFY(run.isValid());
        run.setAutoRemove(false);
        QCOMPARE(removeOtherRunFolders(temp.path(), temp.filePath(QStringLiteral("tarnwick-0wn000"))), 1);
        QVERIFY(!QFileInfo::exists(run.path()));
    }
};

QTEST_GUILESS_MAIN(RunFoldersTest)
#include "tst_runfolders.moc"
