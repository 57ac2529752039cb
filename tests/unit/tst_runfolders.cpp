// SPDX-License-Identifier: MIT
// Start-up removes the private folders that other runs left in the
// temporary folder and the files an installer moved aside, and nothing else.
#include "app/RunFolders.h"

#include <QtTest>

using namespace tarnwick;

namespace {

bool makeFolderWithContent(const QString& path)
{
    if (!QDir().mkpath(path + QStringLiteral("/check-abc123")))
        return false;
    QFile f(path + QStringLiteral("/check-abc123/Brackenloft-Tarnwick-Updater.exe"));
    return f.open(QIODevice::WriteOnly) && f.write("MZ") == 2;
}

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

    // What an installer moved aside goes at the next start, but only
    // beside an installed program, and never through a link.
    void replacedFilesGoBesideAnInstalledProgram_data()
    {
        QTest::addColumn<bool>("installed");  // files.lst beside the program
        QTest::addColumn<QString>("kind");    // of "replaced": folder or link (to a folder)
        QTest::addColumn<bool>("removed");
        QTest::newRow("installed") << true << "folder" << true;
        QTest::newRow("not installed (an unpacked zip)") << false << "folder" << false;
        QTest::newRow("a link") << true << "link" << false;
    }
    void replacedFilesGoBesideAnInstalledProgram()
    {
        QFETCH(bool, installed);
        QFETCH(QString, kind);
        QFETCH(bool, removed);

        QTemporaryDir program;
        QTemporaryDir elsewhere;
        QVERIFY(program.isValid() && elsewhere.isValid());
        if (installed) {
            QFile list(program.filePath(QStringLiteral("files.lst")));
            QVERIFY(list.open(QIODevice::WriteOnly));
        }
        QVERIFY(makeFolderWithContent(elsewhere.path()));
        const QString replaced = program.filePath(QStringLiteral("replaced"));
        if (kind == QLatin1String("folder"))
            QVERIFY(makeFolderWithContent(replaced + QStringLiteral("/12950101")));
        else
            QVERIFY(QFile::link(elsewhere.path(), replaced));

        QCOMPARE(removeReplacedFiles(program.path()), removed);
        QCOMPARE(QFileInfo::exists(replaced) || QFileInfo(replaced).isSymLink(), !removed);
        QVERIFY(QFile::exists(elsewhere.path() + QStringLiteral("/check-abc123/Brackenloft-Tarnwick-Updater.exe")));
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
