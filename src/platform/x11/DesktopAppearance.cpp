// SPDX-License-Identifier: MIT
#include "platform/x11/DesktopAppearance.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace tarnwick::x11 {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString gnomeInterfaceSchema = QStringLiteral("org.gnome.desktop.interface");
// A portal that is being started by the bus may take a moment; one that
// takes longer is treated as absent rather than holding up the clocks.
constexpr int busTimeoutMs = 3000;
constexpr int gsettingsTimeoutMs = 3000;
// A monitor that ran this long ended for a reason of its own, not at once.
constexpr qint64 monitorSettledMs = 60000;
// How long the first reader waits for the first answer.
constexpr std::chrono::seconds firstAnswerWait(5);

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::uint8_t mixChannel(std::uint8_t from, std::uint8_t to, double amount)
{
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * amount));
}

Rgb mix(const Rgb& from, const Rgb& to, double amount)
{
    return {mixChannel(from.r, to.r, amount), mixChannel(from.g, to.g, amount), mixChannel(from.b, to.b, amount)};
}

// The portal wraps its answer in a variant, older portals twice.
QVariant unwrap(QVariant value)
{
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

std::optional<Rgb> accentFromVariant(const QVariant& value)
{
    if (value.userType() != qMetaTypeId<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::StructureType || argument.currentSignature() != QLatin1String("(ddd)"))
        return std::nullopt;
    double red = -1, green = -1, blue = -1;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    return appearance::accentFromPortal(red, green, blue);
}

std::optional<bool> schemeFromVariant(const QVariant& value)
{
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    if (!ok)
        return std::nullopt;
    return appearance::darkFromPortalScheme(scheme);
}

// A helper process that must not outlive us: the program ends without
// tearing anything down, and a gsettings monitor left behind would run on
// until the session ends.
class ChildProcess final : public QProcess {
public:
    using QProcess::QProcess;

protected:
    void setupChildProcess() override
    {
        // Ends the child when the thread that started it ends (with the
        // whole process, at the latest). A parent that is gone already
        // cannot send it any more.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent_)
            ::_exit(0);
    }

private:
    const pid_t parent_ = ::getpid();
};

}  // namespace

// ---- reading the sources ---------------------------------------------------

namespace appearance {

bool darkFromPortalScheme(std::uint32_t scheme)
{
    return scheme == 1;
}

std::optional<Rgb> accentFromPortal(double red, double green, double blue)
{
    const auto channel = [](double part) -> std::optional<std::uint8_t> {
        if (!(part >= 0.0 && part <= 1.0))  // also NaN
            return std::nullopt;
        return static_cast<std::uint8_t>(std::lround(part * 255.0));
    };
    const auto r = channel(red), g = channel(green), b = channel(blue);
    if (!r || !g || !b)
        return std::nullopt;
    return Rgb{*r, *g, *b};
}

std::optional<bool> darkFromGnomeScheme(const std::string& printed)
{
    const std::string value = unquoteGsettings(printed);
    if (value == "prefer-dark")
        return true;
    if (value == "default" || value == "prefer-light")
        return false;
    return std::nullopt;
}

bool isDarkGtkTheme(const std::string& name)
{
    const std::string folded = lower(trim(name));
    // GTK_THEME may name a variant after a colon: "Adwaita:dark".
    return endsWith(folded, "-dark") || endsWith(folded, ":dark");
}

std::string unquoteGsettings(const std::string& printed)
{
    std::string value = trim(printed);
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string gtkThemeFromIni(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    bool inSettings = false;
    std::string theme;
    while (std::getline(lines, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        if (line[0] == '[') {
            inSettings = line == "[Settings]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inSettings || equals == std::string::npos)
            continue;
        if (trim(line.substr(0, equals)) == "gtk-theme-name")
            theme = unquoteGsettings(line.substr(equals + 1));
    }
    return theme;
}

RegistryBytes accentPaletteBytes(const Rgb& accent)
{
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    const Rgb colours[] = {mix(accent, white, 0.75), mix(accent, white, 0.5), mix(accent, white, 0.25), accent,
                           mix(accent, black, 0.25), mix(accent, black, 0.5), mix(accent, black, 0.75), accent};
    RegistryBytes bytes;
    for (const Rgb& colour : colours)
        bytes.insert(bytes.end(), {colour.r, colour.g, colour.b, 0});
    return bytes;
}

}  // namespace appearance

AppearanceSources AppearanceSources::fromEnvironment()
{
    AppearanceSources sources;
    const auto env = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    sources.busAddress = env("DBUS_SESSION_BUS_ADDRESS");
    if (sources.busAddress.empty() && !env("XDG_RUNTIME_DIR").empty()) {
        // The session bus of a systemd user session, when no address is
        // exported. Never the bus library's own fallback, which may start
        // a bus of its own.
        const std::string socket = env("XDG_RUNTIME_DIR") + "/bus";
        struct stat info {};
        if (::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
            sources.busAddress = "unix:path=" + socket;
    }
    sources.gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings")).toStdString();
    sources.gtkThemeEnv = env("GTK_THEME");
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty() && !env("HOME").empty())
        config = env("HOME") + "/.config";
    if (!config.empty())
        sources.gtkSettingsIni = config + "/gtk-3.0/settings.ini";
    return sources;
}

// ---- following the sources ---------------------------------------------------

// Lives in the watch thread. Reads every source once, then follows the one
// that decides: the portal's change signal, the gsettings monitor, or the
// GTK settings file.
class AppearanceWatcher : public QObject {
    Q_OBJECT
public:
    AppearanceWatcher(const AppearanceSources& sources, DesktopAppearance& target)
        : sources_(sources), target_(target),
          busName_(QStringLiteral("tarnwick-appearance-%1").arg(reinterpret_cast<quintptr>(this)))
    {
    }

    ~AppearanceWatcher() override
    {
        if (monitor_) {
            // Its end is ours now, not one to start it again after.
            monitor_->disconnect(this);
            monitor_->kill();
            monitor_->waitForFinished(1000);
        }
        if (!sources_.busAddress.empty())
            QDBusConnection::disconnectFromBus(busName_);
    }

    void start()
    {
        readPortal();
        if (!portalDark_)
            readGnome();
        if (!portalDark_ && !gnomeDark_)
            watchGtkIni();
        publish();
    }

private slots:
    void portalSettingChanged(const QString& space, const QString& key, const QDBusVariant& value)
    {
        if (space != appearanceNamespace)
            return;
        if (key == QLatin1String("color-scheme")) {
            if (const auto dark = schemeFromVariant(unwrap(value.variant())))
                portalDark_ = dark;
        } else if (key == QLatin1String("accent-color")) {
            portalAccent_ = accentFromVariant(unwrap(value.variant()));
        }
        publish();
    }

private:
    std::optional<QVariant> portalRead(QDBusConnection& bus, const QString& key)
    {
        QDBusMessage call =
            QDBusMessage::createMethodCall(portalService, portalPath, portalInterface, QStringLiteral("Read"));
        call << appearanceNamespace << key;
        const QDBusMessage reply = bus.call(call, QDBus::Block, busTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return unwrap(reply.arguments().constFirst());
    }

    void readPortal()
    {
        if (sources_.busAddress.empty())
            return;
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(sources_.busAddress), busName_);
        if (!bus.isConnected())
            return;
        const std::optional<QVariant> scheme = portalRead(bus, QStringLiteral("color-scheme"));
        if (!scheme)
            return;  // no portal here, or one without the appearance settings
        portalDark_ = schemeFromVariant(*scheme);
        if (!portalDark_)
            return;
        if (const std::optional<QVariant> accent = portalRead(bus, QStringLiteral("accent-color")))
            portalAccent_ = accentFromVariant(*accent);
        bus.connect(portalService, portalPath, portalInterface, QStringLiteral("SettingChanged"), this,
                    SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    }

    std::optional<std::string> gsettingsGet(const QString& key)
    {
        QProcess process;
        process.start(QString::fromStdString(sources_.gsettings), {QStringLiteral("get"), gnomeInterfaceSchema, key});
        if (!process.waitForFinished(gsettingsTimeoutMs)) {
            process.kill();
            process.waitForFinished(1000);
            return std::nullopt;
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return std::nullopt;  // no such schema or key
        return process.readAllStandardOutput().toStdString();
    }

    void readGnome()
    {
        if (sources_.gsettings.empty())
            return;
        if (!readGnomeValues())
            return;  // GNOME's settings are not there
        monitor_ = new ChildProcess(this);
        connect(monitor_, &QProcess::readyReadStandardOutput, this, &AppearanceWatcher::monitorOutput);
        connect(monitor_, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
                &AppearanceWatcher::monitorEnded);
        connect(monitor_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                monitorEnded();
        });
        startMonitor();
    }

    // False when neither key can be read.
    bool readGnomeValues()
    {
        const std::optional<std::string> scheme = gsettingsGet(QStringLiteral("color-scheme"));
        gnomeDark_ = scheme ? appearance::darkFromGnomeScheme(*scheme) : std::nullopt;
        const std::optional<std::string> theme = gnomeDark_ ? std::nullopt : gsettingsGet(QStringLiteral("gtk-theme"));
        if (theme)
            gnomeTheme_ = appearance::unquoteGsettings(*theme);
        return scheme || theme;
    }

    void startMonitor()
    {
        monitorRunning_.start();
        monitor_->start(QString::fromStdString(sources_.gsettings), {QStringLiteral("monitor"), gnomeInterfaceSchema});
    }

    // The monitor ended (or never started) while we still follow it: start
    // it again, waiting longer each time, so that a gsettings that always
    // fails at once costs a handful of tries, not a busy loop.
    void monitorEnded()
    {
        if (monitorRunning_.elapsed() >= monitorSettledMs)
            monitorRestarts_ = 0;
        if (monitorRestarts_ >= sources_.monitorRestartWaitsMs.size()) {
            std::cout << "gsettings monitor keeps ending; GNOME theme changes are no longer followed" << std::endl;
            return;
        }
        const int wait = sources_.monitorRestartWaitsMs[monitorRestarts_++];
        QTimer::singleShot(wait, this, [this] {
            // Whatever changed while nobody listened.
            readGnomeValues();
            publish();
            startMonitor();
        });
    }

    // "key: value" per change.
    void monitorOutput()
    {
        bool changed = false;
        while (monitor_->canReadLine()) {
            const std::string line = trim(monitor_->readLine().toStdString());
            const auto colon = line.find(": ");
            if (colon == std::string::npos)
                continue;
            const std::string key = line.substr(0, colon), value = line.substr(colon + 2);
            if (key == "color-scheme") {
                if (const auto dark = appearance::darkFromGnomeScheme(value)) {
                    gnomeDark_ = dark;
                    changed = true;
                }
            } else if (key == "gtk-theme") {
                gnomeTheme_ = appearance::unquoteGsettings(value);
                changed = true;
            }
        }
        if (changed)
            publish();
    }

    void watchGtkIni()
    {
        if (sources_.gtkSettingsIni.empty())
            return;
        readGtkIni();
        // Editors and settings tools replace the file rather than write it,
        // so watch its folder too (when there is one).
        iniWatcher_ = new QFileSystemWatcher(this);
        const QString file = QString::fromStdString(sources_.gtkSettingsIni);
        // (Qt warns about paths that do not exist; a folder made later is
        // not followed.)
        if (QFileInfo::exists(QFileInfo(file).absolutePath()))
            iniWatcher_->addPath(QFileInfo(file).absolutePath());
        if (QFileInfo::exists(file))
            iniWatcher_->addPath(file);
        const auto reread = [this, file] {
            if (QFileInfo::exists(file) && !iniWatcher_->files().contains(file))
                iniWatcher_->addPath(file);
            const std::string before = iniTheme_;
            readGtkIni();
            if (iniTheme_ != before)
                publish();
        };
        connect(iniWatcher_, &QFileSystemWatcher::fileChanged, this, reread);
        connect(iniWatcher_, &QFileSystemWatcher::directoryChanged, this, reread);
    }

    void readGtkIni()
    {
        QFile file(QString::fromStdString(sources_.gtkSettingsIni));
        iniTheme_ = file.open(QIODevice::ReadOnly) ? appearance::gtkThemeFromIni(file.readAll().toStdString()) : "";
    }

    void publish()
    {
        Appearance now;
        if (portalDark_) {
            now.dark = *portalDark_;
        } else if (gnomeDark_) {
            now.dark = *gnomeDark_;
        } else {
            const std::string& theme = !sources_.gtkThemeEnv.empty() ? sources_.gtkThemeEnv
                                       : !gnomeTheme_.empty()        ? gnomeTheme_
                                                                     : iniTheme_;
            now.dark = appearance::isDarkGtkTheme(theme);
        }
        now.accent = portalAccent_;
        target_.publish(now);
    }

    const AppearanceSources sources_;
    DesktopAppearance& target_;
    const QString busName_;
    std::optional<bool> portalDark_;
    std::optional<Rgb> portalAccent_;
    std::optional<bool> gnomeDark_;
    std::string gnomeTheme_;
    std::string iniTheme_;
    QProcess* monitor_ = nullptr;
    QElapsedTimer monitorRunning_;
    std::size_t monitorRestarts_ = 0;
    QFileSystemWatcher* iniWatcher_ = nullptr;
};

namespace {

class WatchThread final : public QThread {
public:
    WatchThread(const AppearanceSources& sources, DesktopAppearance& target) : sources_(sources), target_(target) {}

protected:
    void run() override
    {
        AppearanceWatcher watcher(sources_, target_);
        watcher.start();
        exec();
    }

private:
    const AppearanceSources& sources_;
    DesktopAppearance& target_;
};

}  // namespace

DesktopAppearance::DesktopAppearance(AppearanceSources sources) : sources_(std::move(sources)) {}

DesktopAppearance::~DesktopAppearance()
{
    if (thread_) {
        thread_->quit();
        thread_->wait();
    }
    // The watcher's last publish wakes readers while holding the lock; taking
    // it here orders that wake-up before the condition variable goes (a
    // QThread's end is invisible to the race checker).
    const std::lock_guard<std::mutex> lock(mutex_);
}

Appearance DesktopAppearance::current()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (!thread_ && !hasAnswer_) {
        if (QCoreApplication::instance()) {
            thread_ = std::make_unique<WatchThread>(sources_, *this);
            thread_->start();
        } else {
            hasAnswer_ = true;  // nothing to follow with: the light default
        }
    }
    if (!waited_) {
        // Only the first reader waits; a watcher that has not answered by
        // then answers later, and the readers see the default until it does.
        answered_.wait_for(lock, firstAnswerWait, [this] { return hasAnswer_; });
        waited_ = true;
    }
    return appearance_;
}

void DesktopAppearance::publish(const Appearance& appearance)
{
    std::function<void()> changed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (hasAnswer_ && !(appearance == appearance_))
            changed = changed_;
        appearance_ = appearance;
        hasAnswer_ = true;
        answered_.notify_all();
    }
    if (changed)
        changed();
}

void DesktopAppearance::onChange(std::function<void()> changed)
{
    std::lock_guard<std::mutex> lock(mutex_);
    changed_ = std::move(changed);
}

}  // namespace tarnwick::x11

#include "DesktopAppearance.moc"
