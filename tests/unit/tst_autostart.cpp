// SPDX-License-Identifier: MIT
// The XDG autostart entry that the settings window's startup row switches
// on the Linux desktop.
#include "platform/x11/Autostart.h"

#include "platform/Platform.h"

#include <QtTest>

#include <cerrno>
#include <cstring>

using tarnwick::PlatformError;
using tarnwick::x11::Autostart;

namespace {

// Entries for the tests below. An entry with no Hidden or X-GNOME-Autostart-enabled line in its
// main group counts as on.
const QByteArray enabled = "[Desktop Entry]\nType=Application\nName=Tarnwick\nExec=tarnwick\n";
const QByteArray hidden = "[Desktop Entry]\nType=Application\nName=Tarnwick\nHidden=true\n";
const QByteArray gnomeOff = "[Desktop Entry]\nType=Application\nExec=tarnwick\nX-GNOME-Autostart-enabled=false\n";
// The Hidden line stands under [Desktop Action x], so it must not switch the entry off: a search
// of the whole text for Hidden=true would get this one wrong.
const QByteArray hiddenElsewhere = "[Desktop Entry]\nExec=tarnwick\n[Desktop Action x]\nHidden=true\n";

// Makes the parent folders first, since a fresh temporary folder holds none of them. A QVERIFY
// that fails here returns from this helper only; the calling test is marked as failed but runs on.
void put(const QString& path, const QByteArray& text)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A file that can't be opened gives "(none)", so a failed check shows a missing file apart from an
// empty one.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

}  // namespace

class TestAutostart : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row. The three paths are only
    // names at this point, so each row starts with no entry in any folder.
    void init()
    {
        dir_.reset(new QTemporaryDir);
        QVERIFY(dir_->isValid());
        user_ = dir_->filePath(QStringLiteral("home/.config/autostart/tarnwick.desktop"));
        system_ = dir_->filePath(QStringLiteral("etc/xdg/autostart/tarnwick.desktop"));
        later_ = dir_->filePath(QStringLiteral("usr/xdg/autostart/tarnwick.desktop"));
    }

    void state_data()
    {
        QTest::addColumn<QByteArray>("user");  // empty: no entry
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QByteArray>("laterSystem");
        QTest::addColumn<bool>("on");
        QTest::newRow("nothing") << QByteArray() << QByteArray() << QByteArray() << false;
        QTest::newRow("user entry") << enabled << QByteArray() << QByteArray() << true;
        QTest::newRow("user entry hidden") << hidden << QByteArray() << QByteArray() << false;
        QTest::newRow("user entry off for GNOME") << gnomeOff << QByteArray() << QByteArray() << false;
        QTest::newRow("hidden in another group") << hiddenElsewhere << QByteArray() << QByteArray() << true;
        QTest::newRow("system entry") << QByteArray() << enabled << QByteArray() << true;
        // The first entry found decides alone, looked up in the order user, system, later system.
        // Two rows on, the hidden entry in the first system folder beats the enabled one behind
        // it, so the result is off.
        QTest::newRow("user hides system entry") << hidden << enabled << QByteArray() << false;
        QTest::newRow("user enables hidden system entry") << enabled << hidden << QByteArray() << true;
        QTest::newRow("first system folder counts") << QByteArray() << hidden << enabled << false;
        QTest::newRow("later system folder") << QByteArray() << QByteArray() << enabled << true;
    }
    void state()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, system);
        QFETCH(QByteArray, laterSystem);
        QFETCH(bool, on);
        // An empty column leaves the file out altogether; writing it would test an empty entry
        // instead of a missing one.
        if (!user.isEmpty())
            put(user_, user);
        if (!system.isEmpty())
            put(system_, system);
        if (!laterSystem.isEmpty())
            put(later_, laterSystem);
        QCOMPARE(autostart().isOn(), on);
    }

    void toggleWithoutSystemEntry()
    {
        Autostart a = autostart();
        const std::string first = a.toggle("/opt/tarnwick/tarnwick");
        QVERIFY(a.isOn());
        QCOMPARE(QString::fromStdString(first), "Tarnwick now starts with the session: " + user_);
        const QByteArray written = contentOf(user_);
        QVERIFY2(written.startsWith("[Desktop Entry]\n"), written.constData());
        QVERIFY2(written.contains("\nExec=/opt/tarnwick/tarnwick\n"), written.constData());
        QVERIFY2(written.contains("\nType=Application\n"), written.constData());
        // Nothing named like the entry plus .new may be left in the autostart folder once toggle
        // has returned.
        QVERIFY(!QFileInfo::exists(user_ + QStringLiteral(".new")));

        // With no system entry to override, switching off removes the user's file instead of
        // writing a hidden one.
        const std::string second = a.toggle("/opt/tarnwick/tarnwick");
        QVERIFY(!a.isOn());
        QCOMPARE(QString::fromStdString(second), "Tarnwick no longer starts with the session: " + user_);
        QVERIFY(!QFileInfo::exists(user_));
    }

    void toggleWithSystemEntry()
    {
        put(system_, enabled);
        Autostart a = autostart();
        QVERIFY(a.isOn());
        a.toggle("/usr/bin/tarnwick");
        QVERIFY(!a.isOn());
        // The system's entry stays; the user's copy hides it.
        QCOMPARE(contentOf(system_), enabled);
        QVERIFY(contentOf(user_).contains("\nHidden=true\n"));
        // Switching on again replaces the hidden user entry with one that names the program.
        a.toggle("/usr/bin/tarnwick");
        QVERIFY(a.isOn());
        QVERIFY(contentOf(user_).contains("\nExec=/usr/bin/tarnwick\n"));
    }

    void failureIsTheSystemsOwn()
    {
        // A file where the autostart folder should be.
        put(dir_->filePath(QStringLiteral("home/.config/autostart")), "in the way");
        // The parent of the entry is now a plain file, so the system refuses the path with
        // ENOTDIR. The error must end in the system's own text for that code, and the state must
        // still read as off.
        Autostart a = autostart();
        try {
            a.toggle("/usr/bin/tarnwick");
            QFAIL("no failure");
        } catch (const PlatformError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).endsWith(QString::fromLocal8Bit(std::strerror(ENOTDIR))), e.what());
        }
        QVERIFY(!a.isOn());
    }

    void execQuoting_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("line");  // as written after "Exec="
        QTest::newRow("plain") << "/usr/bin/tarnwick"
                               << "/usr/bin/tarnwick";
        QTest::newRow("space") << "/home/a b/tarnwick"
                               << "\"/home/a b/tarnwick\"";
        QTest::newRow("percent") << "/opt/100%/tarnwick"
                                 << "/opt/100%%/tarnwick";
        // Two layers of escaping add up here. Quoting turns $ into \$, and the escaping of string
        // values in a desktop entry doubles that backslash, giving \\$ in the file. One backslash
        // in the path becomes two, then four. A percent sign is doubled because it would otherwise
        // start a field code, and it needs no quotes.
        QTest::newRow("dollar") << "/opt/$x/tarnwick"
                                << "\"/opt/\\\\$x/tarnwick\"";
        QTest::newRow("quote") << "/opt/\"q\"/tarnwick"
                               << "\"/opt/\\\\\"q\\\\\"/tarnwick\"";
        QTest::newRow("backslash") << "/opt/a\\b/tarnwick"
                                   << "\"/opt/a\\\\\\\\b/tarnwick\"";
        QTest::newRow("ampersand") << "/opt/a&b/tarnwick"
                                   << "\"/opt/a&b/tarnwick\"";
        QTest::newRow("UTF-8") << "/opt/Uhr – 時計/tarnwick"
                               << "\"/opt/Uhr – 時計/tarnwick\"";
    }
    void execQuoting()
    {
        QFETCH(QString, program);
        QFETCH(QString, line);
        QCOMPARE(QString::fromStdString(Autostart::execQuoted(program.toStdString())), line);
    }

private:
    // Call it after the files are in place or before, but keep the order of the two system paths:
    // the precedence rows depend on it.
    Autostart autostart() const
    {
        return Autostart(user_.toStdString(), {system_.toStdString(), later_.toStdString()});
    }

    // Owns the folder on disk: a reset or the end of the test object deletes it with all entries.
    std::unique_ptr<QTemporaryDir> dir_;
    QString user_, system_, later_;
};

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
