// SPDX-License-Identifier: MIT
// The Linux desktop's looks as the program follows them: the portal on a
// private session bus, a stand-in gsettings on disk, GTK_THEME and GTK's
// settings.ini, each read at start and followed while the program runs.
#include "platform/x11/DesktopAppearance.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <limits>
#include <map>
#include <optional>

using tarnwick::RegistryBytes;
using tarnwick::x11::Appearance;
using tarnwick::x11::AppearanceSources;
using tarnwick::x11::DesktopAppearance;
using tarnwick::x11::Rgb;
namespace appearance = tarnwick::x11::appearance;

namespace {

// startPortal claims this name and path on the private bus and cleanup gives them back, so a test
// that never calls startPortal finds a bus on which nobody owns the portal's name.
const QString portalName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Turns an appearance into one line of text, so a failed comparison prints both sides in readable
// form. The accent is added only when there is one: dark with 0,128,255 gives "dark accent
// 0,128,255", and dark without an accent gives "dark".
QString describe(const Appearance& a)
{
    QString text = a.dark ? QStringLiteral("dark") : QStringLiteral("light");
    if (a.accent)
        text += QStringLiteral(" accent %1,%2,%3").arg(a.accent->r).arg(a.accent->g).arg(a.accent->b);
    return text;
}

}  // namespace

// The portal's settings interface, answering from a table and announcing
// changes the way the real one does. It lives in a thread of its own, so
// it can answer while the test's thread waits for the first appearance.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Each value as the portal sends it: color-scheme a number, accent-color
    // a structure of three doubles.
    void setScheme(uint scheme) { set(QStringLiteral("color-scheme"), QVariant::fromValue(scheme)); }
    // The three doubles have to sit between beginStructure and endStructure to travel as one
    // structure, (ddd) in D-Bus terms; without these calls they would be three separate values.
    void setAccent(double r, double g, double b)
    {
        QDBusArgument argument;
        argument.beginStructure();
        argument << r << g << b;
        argument.endStructure();
        set(QStringLiteral("accent-color"), QVariant::fromValue(argument));
    }

    // Changes a value in the portal's thread and announces it.
    void change(const QString& key, const std::function<void(FakePortal&)>& update)
    {
        // The blocking connection makes the caller wait until the portal's thread has updated the
        // table and emitted the signal. It must therefore be called from another thread, with the
        // portal's event loop running; a call from the portal's own thread would deadlock.
        QMetaObject::invokeMethod(
            this,
            [this, key, update] {
                update(*this);
                // The announced value is read back from the table, so the update has to set the
                // very key that is passed in. Otherwise the signal would carry the old value, or
                // an invalid one for a key never set. It is wrapped once here, unlike the answer
                // of Read.
                emit SettingChanged(QStringLiteral("org.freedesktop.appearance"), key,
                                    QDBusVariant(values_.value(key)));
            },
            Qt::BlockingQueuedConnection);
    }

public slots:
    // Like the portal's own Read, the value comes wrapped twice.
    QDBusVariant Read(const QString& space, const QString& key)
    {
        // A key the test never set gets an error instead of a default. In firstAnswer that happens
        // to accent-color, since only the scheme is filled in there.
        if (space != QLatin1String("org.freedesktop.appearance") || !values_.contains(key)) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            // The error has already been sent as the reply, so QtDBus does not send this empty
            // value.
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(values_.value(key))));
    }

signals:
    // The name and the parameter types are what goes out on the bus, because startPortal exports
    // the signals of this object. Renaming the signal would change the D-Bus member that listeners
    // subscribe to.
    void SettingChanged(const QString& space, const QString& key, const QDBusVariant& value);

private:
    void set(const QString& key, const QVariant& value) { values_.insert(key, value); }
    // There is no lock, because the threads take turns: startPortal fills the table before the
    // object is exported and moved, and from then on Read and change work on it in the portal's
    // thread.
    QMap<QString, QVariant> values_;
};

// A session bus of the test's own; dbus-daemon with a minimal policy.
class PrivateBus {
public:
    // Each failure leaves the address empty instead of reporting it, since a constructor cannot
    // fail a Qt test. initTestCase checks that the address starts with "unix:" and stops the run
    // if it does not.
    explicit PrivateBus(const QString& dir)
    {
        const QString config = dir + QStringLiteral("/bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        // The daemon makes its socket inside the test's directory. The policy lets any client own
        // any name, which the fake portal needs to take the portal's name, and lets messages go to
        // any destination.
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:dir=" +
                   QFile::encodeName(dir) +
                   "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        // Closing flushes the text to disk; the daemon reads the file as soon as it starts.
        file.close();
        // Without forking, the daemon stays the direct child of this QProcess, so the destructor's
        // kill reaches it. The address is printed on descriptor 1, the standard output that is
        // read below.
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config,
                                                      QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        // The printed address also tells that the daemon is listening. The wait is at most 10 s,
        // and trimming removes the newline that ends the line.
        if (daemon_.waitForStarted() && daemon_.waitForReadyRead(10000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        // The wait after the kill collects the ended child; a QProcess destroyed while its process
        // still runs would complain and block.
        daemon_.kill();
        daemon_.waitForFinished();
    }
    const QString& address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

// The bus, the directory and the portal's thread last for the whole run, while the portal object
// and the files under the directory belong to one test. Each test prepares its sources first and
// then creates a DesktopAppearance, whose first answer is checked at once and later ones by
// polling. cleanup removes the sources again after each test and each data row.
class TestDesktopAppearance : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void portalValues_data();
    void portalValues();
    void gnomeAndGtkValues_data();
    void gnomeAndGtkValues();
    void iniTheme_data();
    void iniTheme();
    void accentPalette();

    void firstAnswer_data();
    void firstAnswer();
    void followsPortal();
    void followsGnomeMonitor();
    void gnomeMonitorStartedAgainAfterItDies();
    void gnomeMonitorThatAlwaysEndsIsGivenUp();
    void followsGtkSettingsFile();

private:
    // A private bus with the portal answering `values`; none for no portal.
    void startPortal(const std::function<void(FakePortal&)>& values);
    void writeGsettings(const std::map<QString, QString>& keys);
    void writeIni(const QByteArray& theme);
    // The pids of the monitors started so far, oldest first.
    QStringList monitorStarts() const;
    // An empty gtkTheme stands for no GTK_THEME: the row "ini dark" in firstAnswer passes one and
    // still expects the ini file to decide.
    AppearanceSources sources(bool bus, bool gsettings, const char* gtkTheme = "") const;

    // Declared before the bus so that it is destroyed after it: the bus has its configuration and
    // its socket in this directory.
    QTemporaryDir dir_;
    std::unique_ptr<PrivateBus> bus_;
    QThread portalThread_;
    // Null while the test has no portal, which is how cleanup knows whether there is anything to
    // take down. Once moved, the object belongs to the portal's thread and is deleted there.
    FakePortal* portal_ = nullptr;
    std::unique_ptr<QDBusConnection> portalConnection_;
};

void TestDesktopAppearance::initTestCase()
{
    QVERIFY(dir_.isValid());
    // The directory has to be valid before this, since the bus writes its configuration there.
    bus_ = std::make_unique<PrivateBus>(dir_.path());
    QVERIFY2(bus_->address().startsWith(QLatin1String("unix:")), "dbus-daemon did not start");
    portalThread_.start();
}

void TestDesktopAppearance::cleanupTestCase()
{
    // The thread must have ended before its QThread member is destroyed, because Qt aborts the
    // program when a running QThread is destroyed.
    portalThread_.quit();
    portalThread_.wait();
    bus_.reset();
}

void TestDesktopAppearance::cleanup()
{
    if (portal_) {
        // The object leaves the bus before it is deleted, so no further call is routed to it.
        portalConnection_->unregisterObject(portalPath);
        portalConnection_->unregisterService(portalName);
        // Qt keeps connections by name. Without this, the next startPortal would ask for
        // "fake-portal" and be handed the old connection instead of a new one.
        QDBusConnection::disconnectFromBus(portalConnection_->name());
        portalConnection_.reset();
        // The object lives in the portal's thread, so the deletion is queued to that thread rather
        // than done here, where it could run in the middle of a call to Read.
        QMetaObject::invokeMethod(portal_, &QObject::deleteLater);
        portal_ = nullptr;
    }
    QFile::remove(dir_.filePath(QStringLiteral("gsettings")));
    // This also removes the named pipe. If it stayed, the mkfifo of the next writeGsettings would
    // fail because the path already exists.
    QDir(dir_.filePath(QStringLiteral("gs"))).removeRecursively();
    QDir(dir_.filePath(QStringLiteral("gtk-3.0"))).removeRecursively();
}

void TestDesktopAppearance::startPortal(const std::function<void(FakePortal&)>& values)
{
    // A failed QVERIFY in here returns from this helper only, not from the test that called it. A
    // caller that must not go on has to look at QTest::currentTestFailed, as firstAnswer does.
    portal_ = new FakePortal;
    values(*portal_);
    // A connection of the portal's own, separate from whatever the code under test opens, so that
    // requests and signals really cross the bus.
    portalConnection_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(bus_->address(), QStringLiteral("fake-portal")));
    QVERIFY(portalConnection_->isConnected());
    // Exported before it moves: the export hangs helpers of its own on it,
    // which move along.
    QVERIFY(portalConnection_->registerObject(portalPath, portal_,
                                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    // The name is registered only after the object is exported and has moved. A client that sees
    // the name can thus already call Read, and the portal's thread answers.
    portal_->moveToThread(&portalThread_);
    QVERIFY(portalConnection_->registerService(portalName));
}

// A stand-in gsettings: "get SCHEMA KEY" prints the file gs/KEY or fails
// like a missing key; "monitor SCHEMA" notes its pid in gs/monitor.starts
// and prints whatever the test writes to the pipe gs/monitor, or fails at
// once while a file gs/monitor-fails exists.
void TestDesktopAppearance::writeGsettings(const std::map<QString, QString>& keys)
{
    QDir(dir_.path()).mkpath(QStringLiteral("gs"));
    // A key left out of the map gets no file, and the script then fails for it like gsettings does
    // for a missing key. The values carry the single quotes that gsettings prints, as in
    // 'prefer-dark'.
    for (const auto& [key, value] : keys) {
        QFile file(dir_.filePath(QStringLiteral("gs/") + key));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(value.toUtf8() + '\n');
    }
    // Opening the pipe for reading blocks until there is a writer, so a started monitor stays
    // alive in silence until the test has something to say.
    QVERIFY(::mkfifo(QFile::encodeName(dir_.filePath(QStringLiteral("gs/monitor"))).constData(), 0600) == 0);
    QFile script(dir_.filePath(QStringLiteral("gsettings")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The exec before cat keeps the process id that was just noted with $$. A test that kills the
    // noted pid therefore hits the process that reads the pipe, not a shell waiting in front of
    // it.
    script.write("#!/bin/sh\n"
                 "gs=\"$(dirname \"$0\")/gs\"\n"
                 "case \"$1\" in\n"
                 "get) [ \"$2\" = org.gnome.desktop.interface ] && [ -f \"$gs/$3\" ] && exec cat \"$gs/$3\" ;;\n"
                 "monitor) [ \"$2\" = org.gnome.desktop.interface ] || exit 1\n"
                 "  echo $$ >>\"$gs/monitor.starts\"\n"
                 "  [ -e \"$gs/monitor-fails\" ] && exit 1\n"
                 "  exec cat \"$gs/monitor\" ;;\n"
                 "esac\n"
                 "echo \"No such key\" >&2\n"
                 "exit 1\n");
    // Closed before anyone runs it: the text has to be flushed, and Linux refuses to execute a
    // file that is still open for writing.
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestDesktopAppearance::writeIni(const QByteArray& theme)
{
    QDir(dir_.path()).mkpath(QStringLiteral("gtk-3.0"));
    // Replaced, not rewritten, the way settings tools do it.
    const QString path = dir_.filePath(QStringLiteral("gtk-3.0/settings.ini"));
    QFile file(path + QStringLiteral(".new"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\ngtk-theme-name=" + theme + "\ngtk-icon-theme-name=Adwaita\n");
    // The text must be on disk before the rename, or a reader woken by the rename could find an
    // empty file.
    file.close();
    // The C function replaces an existing target in one step, so a reader sees either the old file
    // or the new one. QFile::rename would refuse as soon as settings.ini exists, which is the case
    // from the second call on.
    QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                     QFile::encodeName(path).constData()) == 0);
}

QStringList TestDesktopAppearance::monitorStarts() const
{
    QFile file(dir_.filePath(QStringLiteral("gs/monitor.starts")));
    // The file appears with the first start, so before that the answer is an empty list and not an
    // error. Tests can therefore poll the size from the beginning.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

AppearanceSources TestDesktopAppearance::sources(bool bus, bool gsettings, const char* gtkTheme) const
{
    // A source that is not asked for keeps its default value. Asking for the bus without starting
    // a portal is a case of its own: the connection works, but nobody answers for the portal.
    AppearanceSources s;
    if (bus)
        s.busAddress = bus_->address().toStdString();
    if (gsettings)
        s.gsettings = dir_.filePath(QStringLiteral("gsettings")).toStdString();
    s.gtkThemeEnv = gtkTheme;
    s.gtkSettingsIni = dir_.filePath(QStringLiteral("gtk-3.0/settings.ini")).toStdString();
    return s;
}

void TestDesktopAppearance::portalValues_data()
{
    QTest::addColumn<uint>("scheme");
    QTest::addColumn<bool>("dark");
    QTest::newRow("no preference") << 0u << false;
    QTest::newRow("prefer dark") << 1u << true;
    QTest::newRow("prefer light") << 2u << false;
    // Only 1 means dark; a number outside the known three is taken as light and not as an error.
    QTest::newRow("unknown value") << 7u << false;
}

void TestDesktopAppearance::portalValues()
{
    QFETCH(uint, scheme);
    QFETCH(bool, dark);
    QCOMPARE(appearance::darkFromPortalScheme(scheme), dark);
}

void TestDesktopAppearance::gnomeAndGtkValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");  // "dark", "light" or "none"
    QTest::newRow("gnome prefer-dark") << "gnome"
                                       << "'prefer-dark'\n"
                                       << "dark";
    QTest::newRow("gnome default") << "gnome"
                                   << "'default'\n"
                                   << "light";
    QTest::newRow("gnome prefer-light") << "gnome"
                                        << "'prefer-light'"
                                        << "light";
    QTest::newRow("gnome unquoted") << "gnome"
                                    << "prefer-dark"
                                    << "dark";
    // An unknown word gives no answer at all, unlike 'default', which answers light. The
    // difference matters in the order of the sources: an answer ends the search, and no answer
    // leaves it to the next source.
    QTest::newRow("gnome other value") << "gnome"
                                       << "'dark'"
                                       << "none";
    QTest::newRow("gnome nothing") << "gnome"
                                   << ""
                                   << "none";
    QTest::newRow("gtk -dark") << "gtk"
                               << "Adwaita-dark"
                               << "dark";
    QTest::newRow("gtk -Dark") << "gtk"
                               << "Arc-Dark"
                               << "dark";
    QTest::newRow("gtk variant") << "gtk"
                                 << "Adwaita:dark"
                                 << "dark";
    QTest::newRow("gtk light") << "gtk"
                               << "Adwaita"
                               << "light";
    // The ending decides, not the word as such: "Dark-Matter" has it at the front, and "Darkdark"
    // below ends in it but lacks the dash or colon before it.
    QTest::newRow("gtk dark not at the end") << "gtk"
                                             << "Dark-Matter"
                                             << "light";
    QTest::newRow("gtk no dash") << "gtk"
                                 << "Darkdark"
                                 << "light";
    QTest::newRow("gtk empty") << "gtk"
                               << ""
                               << "light";
}

void TestDesktopAppearance::gnomeAndGtkValues()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QString got;
    if (kind == QLatin1String("gnome")) {
        const std::optional<bool> dark = appearance::darkFromGnomeScheme(input.toStdString());
        // The optional has three outcomes to tell apart: empty is "none", and otherwise the value
        // inside chooses between "dark" and "light".
        got = !dark ? QStringLiteral("none") : *dark ? QStringLiteral("dark") : QStringLiteral("light");
    } else {
        got = appearance::isDarkGtkTheme(input.toStdString()) ? QStringLiteral("dark") : QStringLiteral("light");
    }
    QCOMPARE(got, expected);
}

void TestDesktopAppearance::iniTheme_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("theme");
    QTest::newRow("plain") << QByteArray("[Settings]\ngtk-theme-name=Adwaita-dark\n") << "Adwaita-dark";
    QTest::newRow("spaces and quotes") << QByteArray("[Settings]\n  gtk-theme-name = \"Arc-Dark\"  \n") << "Arc-Dark";
    // The key counts only below [Settings]. With no usable line the result is an empty name, which
    // isDarkGtkTheme takes as light.
    QTest::newRow("other section") << QByteArray("[Other]\ngtk-theme-name=Adwaita-dark\n[Settings]\n") << "";
    QTest::newRow("comment") << QByteArray("[Settings]\n# gtk-theme-name=Adwaita-dark\n") << "";
    QTest::newRow("last wins") << QByteArray("[Settings]\ngtk-theme-name=A-dark\ngtk-theme-name=B\n") << "B";
    QTest::newRow("no section") << QByteArray("gtk-theme-name=Adwaita-dark\n") << "";
}

void TestDesktopAppearance::iniTheme()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, theme);
    QCOMPARE(QString::fromStdString(appearance::gtkThemeFromIni(text.toStdString())), theme);
}

void TestDesktopAppearance::accentPalette()
{
    // The portal's range is 0 to 1; outside it (or NaN) means "no accent".
    struct Case {
        double r, g, b;
        std::optional<Rgb> expected;
    };
    // The first row pins the rounding: 0.5 * 255 is 127.5 and becomes 128, where cutting off would
    // give 127. Black is a real accent and must not be mistaken for none. The value 1.01 shows
    // that a number just outside the range is refused, not clamped to 1.
    const Case cases[] = {
        {1.0, 0.0, 0.5, Rgb{255, 0, 128}},
        {0.0, 0.0, 0.0, Rgb{0, 0, 0}},
        {-1.0, -1.0, -1.0, std::nullopt},
        {1.01, 0.5, 0.5, std::nullopt},
        {0.5, std::numeric_limits<double>::quiet_NaN(), 0.5, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Rgb> got = appearance::accentFromPortal(c.r, c.g, c.b);
        // A mismatch ends the test here, so when there is a result below, the expected value is
        // known to exist as well.
        QCOMPARE(got.has_value(), c.expected.has_value());
        if (got)
            QVERIFY(*got == *c.expected);
    }

    // Eight colours of four bytes, the accent at positions 3 and 7, lighter
    // shades before it and darker ones after it.
    const Rgb accent{40, 120, 200};
    const RegistryBytes bytes = appearance::accentPaletteBytes(accent);
    QCOMPARE(bytes.size(), std::size_t{32});
    // Colour i starts at byte 4 * i: colour 3 takes bytes 12 to 14, and byte 15 is the fourth one,
    // which has to be zero.
    const auto colour = [&](int i) { return Rgb{bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2]}; };
    // The sum of the three parts serves as the brightness: 360 for the accent 40,120,200 and 663
    // for the lightest shade 201,221,241.
    const auto sum = [&](int i) { return bytes[4 * i] + bytes[4 * i + 1] + bytes[4 * i + 2]; };
    for (int i = 0; i < 8; ++i)
        QCOMPARE(int(bytes[4 * i + 3]), 0);
    QVERIFY(colour(3) == accent);
    QVERIFY(colour(7) == accent);
    // Compares neighbours from 0 and 1 up to 5 and 6. Position 7 is left out because it holds the
    // accent again, which is brighter than the dark shade at 6.
    for (int i = 0; i < 6; ++i)
        QVERIFY2(sum(i) > sum(i + 1), qPrintable(QString::number(i)));
    // Three quarters of the way from the accent to white, without the fraction: 40 + 0.75 * 215 is
    // 201.25, 120 + 0.75 * 135 is 221.25 and 200 + 0.75 * 55 is 241.25.
    QVERIFY(colour(0) == (Rgb{201, 221, 241}));
}

void TestDesktopAppearance::firstAnswer_data()
{
    // Which source decides, with everything below it saying the opposite.
    QTest::addColumn<int>("portalScheme");     // -1: no portal on the bus
    QTest::addColumn<QString>("gnomeScheme");  // empty: no such key
    QTest::addColumn<QString>("gnomeTheme");
    QTest::addColumn<QString>("gtkThemeEnv");
    QTest::addColumn<QByteArray>("iniTheme");
    QTest::addColumn<bool>("dark");
    QTest::newRow("portal dark") << 1 << "'prefer-light'"
                                 << "'Adwaita'"
                                 << "" << QByteArray("Adwaita") << true;
    QTest::newRow("portal light") << 2 << "'prefer-dark'"
                                  << "'Adwaita-dark'"
                                  << "Adwaita:dark" << QByteArray("Adwaita-dark") << false;
    // Having no preference is still an answer: the portal's 0 means light here, and GNOME's
    // prefer-dark below it is not asked.
    QTest::newRow("portal no preference") << 0 << "'prefer-dark'"
                                          << ""
                                          << "" << QByteArray() << false;
    QTest::newRow("gnome dark") << -1 << "'prefer-dark'"
                                << "'Adwaita'"
                                << "" << QByteArray("Adwaita") << true;
    QTest::newRow("gnome default") << -1 << "'default'"
                                   << "'Adwaita-dark'"
                                   << "Adwaita:dark" << QByteArray("Adwaita-dark") << false;
    // Without a color-scheme key the theme names decide. The rows from here on give their order:
    // GTK_THEME first, then GNOME's gtk-theme, then settings.ini, and light when none of them
    // names a theme.
    QTest::newRow("gnome theme only") << -1 << ""
                                      << "'Adwaita-dark'"
                                      << "" << QByteArray("Adwaita") << true;
    QTest::newRow("GTK_THEME over gnome theme") << -1 << ""
                                                << "'Adwaita'"
                                                << "Adwaita:dark" << QByteArray() << true;
    QTest::newRow("ini dark") << -1 << ""
                              << ""
                              << "" << QByteArray("Adwaita-dark") << true;
    QTest::newRow("GTK_THEME over ini") << -1 << ""
                                        << ""
                                        << "Adwaita" << QByteArray("Adwaita-dark") << false;
    QTest::newRow("nothing at all") << -1 << ""
                                    << ""
                                    << "" << QByteArray() << false;
}

void TestDesktopAppearance::firstAnswer()
{
    QFETCH(int, portalScheme);
    QFETCH(QString, gnomeScheme);
    QFETCH(QString, gnomeTheme);
    QFETCH(QString, gtkThemeEnv);
    QFETCH(QByteArray, iniTheme);
    QFETCH(bool, dark);

    if (portalScheme >= 0) {
        startPortal([&](FakePortal& p) { p.setScheme(static_cast<uint>(portalScheme)); });
        // Without this return the test would go on without a working portal and report a second,
        // misleading failure.
        if (QTest::currentTestFailed())
            return;
    }
    std::map<QString, QString> keys;
    if (!gnomeScheme.isEmpty())
        keys[QStringLiteral("color-scheme")] = gnomeScheme;
    if (!gnomeTheme.isEmpty())
        keys[QStringLiteral("gtk-theme")] = gnomeTheme;
    writeGsettings(keys);
    if (!iniTheme.isEmpty())
        writeIni(iniTheme);

    // Created last, because the first answer comes from what the sources hold at this moment. It
    // is compared straight away, without polling, so the constructor must have the answer ready
    // when it returns.
    DesktopAppearance appearance(sources(true, true, gtkThemeEnv.toUtf8().constData()));
    Appearance expected;
    expected.dark = dark;
    QCOMPARE(describe(appearance.current()), describe(expected));
}

void TestDesktopAppearance::followsPortal()
{
    startPortal([](FakePortal& p) {
        p.setScheme(1);
        p.setAccent(0.0, 0.5, 1.0);
    });
    // Declared before the appearance and so destroyed after it, which keeps the counter alive for
    // as long as the callback can be called.
    std::atomic<int> announced{0};
    DesktopAppearance appearance(sources(true, false));
    appearance.onChange([&announced] { ++announced; });
    QCOMPARE(describe(appearance.current()), QStringLiteral("dark accent 0,128,255"));
    QCOMPARE(announced.load(), 0);  // the first answer is no change

    // When change returns, the signal has been emitted but may not have arrived yet, so the result
    // is polled for.
    portal_->change(QStringLiteral("color-scheme"), [](FakePortal& p) { p.setScheme(2); });
    QTRY_COMPARE(describe(appearance.current()), QStringLiteral("light accent 0,128,255"));
    portal_->change(QStringLiteral("accent-color"), [](FakePortal& p) { p.setAccent(1.0, 0.0, 0.0); });
    QTRY_COMPARE(describe(appearance.current()), QStringLiteral("light accent 255,0,0"));
    // The portal's way of saying the accent is unset again.
    portal_->change(QStringLiteral("accent-color"), [](FakePortal& p) { p.setAccent(-1.0, -1.0, -1.0); });
    // Only the accent goes; the light scheme set earlier has to stay, as each signal carries a
    // single key.
    QTRY_COMPARE(describe(appearance.current()), QStringLiteral("light"));
    portal_->change(QStringLiteral("color-scheme"), [](FakePortal& p) { p.setScheme(1); });
    QTRY_COMPARE(describe(appearance.current()), QStringLiteral("dark"));
    // Every change announced, once: what the program waits for instead of
    // reading the theme again and again.
    QTRY_COMPARE(announced.load(), 4);
    // The signal is really sent, but the appearance is the same as before, so the count must stay
    // at the four changes made above: two of the scheme and two of the accent.
    portal_->change(QStringLiteral("color-scheme"), [](FakePortal& p) { p.setScheme(1); });  // the same again
    // That nothing happens cannot be polled for, so a wrong announcement gets 300 ms to arrive
    // before the count is read again.
    QTest::qWait(300);
    QCOMPARE(announced.load(), 4);
}

void TestDesktopAppearance::followsGnomeMonitor()
{
    writeGsettings({{QStringLiteral("color-scheme"), QStringLiteral("'default'")}});
    // The bus is there but no portal is on it, so GNOME's setting decides and its monitor is the
    // one to follow.
    DesktopAppearance appearance(sources(true, true));
    QCOMPARE(describe(appearance.current()), QStringLiteral("light"));

    // The monitor is running once its pipe has a reader.
    const QByteArray fifo = QFile::encodeName(dir_.filePath(QStringLiteral("gs/monitor")));
    int writer = -1;
    // Opening a pipe for writing without blocking fails as long as nobody reads it, so the attempt
    // is repeated until it succeeds. A blocking open would hang the test if the monitor never
    // started.
    QTRY_VERIFY((writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK)) >= 0);
    const auto say = [writer](const char* line) {
        QCOMPARE(::write(writer, line, std::strlen(line)), static_cast<ssize_t>(std::strlen(line)));
    };
    say("color-scheme: 'prefer-dark'\n");
    QTRY_COMPARE(describe(appearance.current()), QStringLiteral("dark"));
    // Other keys of the schema do not matter while the scheme is known.
    say("cursor-size: 32\ngtk-theme: 'Adwaita'\n");
    say("color-scheme: 'prefer-light'\n");
    QTRY_COMPARE(describe(appearance.current()), QStringLiteral("light"));
    ::close(writer);
}

// A monitor that dies (killed, crashed) is started again, and what changed
// while none ran counts too.
void TestDesktopAppearance::gnomeMonitorStartedAgainAfterItDies()
{
    writeGsettings({{QStringLiteral("color-scheme"), QStringLiteral("'default'")}});
    AppearanceSources s = sources(true, true);
    // A single short wait, so the second start comes about 100 ms after the first monitor ends and
    // the test need not sit through the default waits.
    s.monitorRestartWaitsMs = {100};
    DesktopAppearance appearance(s);
    QCOMPARE(describe(appearance.current()), QStringLiteral("light"));
    QTRY_COMPARE(monitorStarts().size(), 1);

    // The value changes on disk while nothing is written to the pipe, so no monitor ever reports
    // it. Dark can only come from asking for the key again after the monitor has died.
    QFile scheme(dir_.filePath(QStringLiteral("gs/color-scheme")));
    QVERIFY(scheme.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(scheme.write("'prefer-dark'\n") > 0);
    scheme.close();
    QCOMPARE(::kill(monitorStarts().constFirst().toInt(), SIGKILL), 0);
    QTRY_COMPARE(describe(appearance.current()), QStringLiteral("dark"));
    // Polled separately from the colour, since the new value may be known before the second
    // monitor has noted its pid.
    QTRY_COMPARE(monitorStarts().size(), 2);

    // The new monitor is followed like the first.
    const QByteArray fifo = QFile::encodeName(dir_.filePath(QStringLiteral("gs/monitor")));
    int writer = -1;
    // The killed monitor no longer counts as a reader, so success here means the second one has
    // opened the pipe. Its noted pid is not enough, because the script writes that before it opens
    // the pipe.
    QTRY_VERIFY((writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK)) >= 0);
    const char line[] = "color-scheme: 'prefer-light'\n";
    // One less than the array's size, to leave out the terminating zero.
    QCOMPARE(::write(writer, line, sizeof line - 1), static_cast<ssize_t>(sizeof line - 1));
    QTRY_COMPARE(describe(appearance.current()), QStringLiteral("light"));
    ::close(writer);
}

// One start and one per wait, then no more: a monitor that can never run
// does not keep the program busy.
void TestDesktopAppearance::gnomeMonitorThatAlwaysEndsIsGivenUp()
{
    writeGsettings({{QStringLiteral("color-scheme"), QStringLiteral("'prefer-dark'")}});
    // The file has to exist before the appearance is created; otherwise the first monitor would
    // settle down to read the pipe and never end.
    QFile fails(dir_.filePath(QStringLiteral("gs/monitor-fails")));
    QVERIFY(fails.open(QIODevice::WriteOnly));
    AppearanceSources s = sources(true, true);
    s.monitorRestartWaitsMs = {50, 100, 150};
    DesktopAppearance appearance(s);
    QCOMPARE(describe(appearance.current()), QStringLiteral("dark"));
    // One first start and three more after the waits of 50, 100 and 150 ms make four.
    QTRY_COMPARE(monitorStarts().size(), 4);
    // Well over the longest wait of 150 ms, so a fifth start would have shown up by now.
    QTest::qWait(500);
    QCOMPARE(monitorStarts().size(), 4);
    // Losing the monitor does not lose the value that was read at the start.
    QCOMPARE(describe(appearance.current()), QStringLiteral("dark"));
}

void TestDesktopAppearance::followsGtkSettingsFile()
{
    writeIni("Adwaita");
    // With neither a portal nor gsettings, and GTK_THEME empty, the ini file is the only source
    // left.
    DesktopAppearance appearance(sources(true, false));
    QCOMPARE(describe(appearance.current()), QStringLiteral("light"));
    writeIni("Adwaita-dark");
    QTRY_COMPARE(describe(appearance.current()), QStringLiteral("dark"));
    // The second replacement matters: the first one put a new file in place of the one watched at
    // the start, so a watch tied to that old file would miss this change.
    writeIni("Adwaita");
    QTRY_COMPARE(describe(appearance.current()), QStringLiteral("light"));
}

// No display is needed, but the core application is, since D-Bus signals, child processes and the
// polling checks rely on its event loop.
QTEST_GUILESS_MAIN(TestDesktopAppearance)
#include "tst_desktopappearance.moc"
