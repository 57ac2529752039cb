// SPDX-License-Identifier: MIT
#include "platform/x11/X11Platform.h"

#include "platform/x11/Autostart.h"
#include "platform/x11/HeldPosixFile.h"
#include "platform/x11/ProcFs.h"
#include "platform/x11/QtLocaleTexts.h"
#include "platform/x11/ShellLauncher.h"
#include "platform/x11/SystemChangeWatch.h"
#include "platform/x11/TaskListExclusion.h"
#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbInput.h"
#include "platform/x11/XcbMonitors.h"
#include "platform/x11/XcbPanels.h"
#include "platform/x11/XcbWindows.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>

#include <malloc.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <vector>

namespace tarnwick {

std::unique_ptr<Platform> makePlatform()
{
    return std::make_unique<x11::X11Platform>();
}

namespace x11 {

namespace {

xcb_window_t toXcbWindow(std::uint64_t handle)
{
    return static_cast<xcb_window_t>(handle);
}

}  // namespace

X11Platform::X11Platform() : windows_(std::make_unique<XcbWindowWatch>())
{
    // The program draws nothing with OpenGL, but Qt's xcb integration loads
    // the GL stack when it starts, which more than doubles the resident
    // size. The platform is made before the application object, so this
    // is early enough; a user who set the variable keeps their choice.
    ::setenv("QT_XCB_GL_INTEGRATION", "none", 0);
    // One heap for every thread: glibc otherwise gives each thread that
    // allocates a heap of its own, whose pages stay resident after use,
    // while the threads here allocate little and seldom, so sharing one
    // costs them nothing noticeable. Set before any thread starts.
    ::mallopt(M_ARENA_MAX, 1);
}

// The windows the watch's events were about, handed to the watches in the
// GUI thread. The watch's listener may run in any thread that asks it
// something, under its lock: it only notes the window and, once per batch,
// posts the hand-over.
struct X11Platform::WindowWatchers {
    QObject receiver;  // of the GUI thread
    std::unique_ptr<QSocketNotifier> readable;
    std::mutex mutex;
    std::vector<WindowHandle> pending;
    bool posted = false;
    std::map<int, std::function<void(WindowHandle)>> watches;
    int nextWatch = 0;

    void note(xcb_window_t window)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // A burst of a hundred windows says no more than "any window".
        constexpr std::size_t most = 32;
        if (pending.size() < most && std::find(pending.begin(), pending.end(), window) == pending.end())
            pending.push_back(window);
        else if (pending.size() >= most)
            pending.back() = 0;
        if (!posted) {
            posted = true;
            QMetaObject::invokeMethod(
                &receiver, [this] { handOver(); }, Qt::QueuedConnection);
        }
    }

    void handOver()
    {
        std::vector<WindowHandle> windows;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            windows.swap(pending);
            posted = false;
        }
        // A watch may be dropped by another's call.
        std::vector<int> ids;
        for (const auto& watch : watches)
            ids.push_back(watch.first);
        for (const int id : ids) {
            for (const WindowHandle window : windows) {
                const auto watch = watches.find(id);
                if (watch != watches.end())
                    watch->second(window);
            }
        }
    }
};

namespace {

class X11WindowChangeWatch : public Platform::WindowChangeWatch {
public:
    explicit X11WindowChangeWatch(std::function<void()> drop) : drop_(std::move(drop)) {}
    ~X11WindowChangeWatch() override { drop_(); }

private:
    std::function<void()> drop_;
};

}  // namespace

X11Platform::~X11Platform()
{
    if (notices_)
        windows_->setChangeListener(nullptr);
}

RegistryOpenResult X11Platform::openCurrentUserKey(const std::string& path)
{
    return registry_.open(path);
}

void X11Platform::visitTopLevelWindows(const std::function<Visit(WindowHandle)>& visitor)
{
    visitXcbTopLevelWindows(XcbConnection::forThisThread(), *windows_, visitor);
}

bool X11Platform::isWindowVisible(WindowHandle window)
{
    return isXcbWindowViewable(XcbConnection::forThisThread(), toXcbWindow(window));
}

Rect X11Platform::windowRect(WindowHandle window)
{
    return xcbFrameRect(XcbConnection::forThisThread(), toXcbWindow(window));
}

std::string X11Platform::windowTitle(WindowHandle window)
{
    return xcbWindowTitle(XcbConnection::forThisThread(), toXcbWindow(window));
}

std::uint32_t X11Platform::windowProcessId(WindowHandle window)
{
    return xcbWindowProcessId(XcbConnection::forThisThread(), toXcbWindow(window));
}

std::unique_ptr<Platform::WindowChangeWatch> X11Platform::watchWindowChanges(std::function<void(WindowHandle)> changed)
{
    if (!notices_) {
        auto notices = std::make_unique<WindowWatchers>();
        WindowWatchers* n = notices.get();
        const int descriptor = windows_->eventDescriptor();
        windows_->setChangeListener([n](xcb_window_t window) { n->note(window); });
        n->readable = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
        XcbWindowWatch* watch = windows_.get();
        QObject::connect(n->readable.get(), &QSocketNotifier::activated, &n->receiver, [n, watch] {
            // A connection that failed stays readable: no more notices then.
            if (!watch->takeEvents())
                n->readable->setEnabled(false);
        });
        notices_ = std::move(notices);
    }
    const int id = notices_->nextWatch++;
    notices_->watches[id] = std::move(changed);
    WindowWatchers* n = notices_.get();
    return std::make_unique<X11WindowChangeWatch>([n, id] { n->watches.erase(id); });
}

void X11Platform::visitProcessNames(const std::function<Visit(const std::string&)>& visitor)
{
    ProcFs().visitProcessNames(visitor);
}

Point X11Platform::cursorPos()
{
    return xcbPointerPosition(XcbConnection::forThisThread());
}

// The key presses and the placement are fire-and-forget for their callers
// (a click on a clock, a clock's construction), so a desktop that cannot
// take them costs one line of output and nothing else.
void X11Platform::setWindowPos(std::uintptr_t nativeWindow, int x, int y, int width, int height)
{
    try {
        placeXcbWindow(XcbConnection::forThisThread(), static_cast<xcb_window_t>(nativeWindow), x, y, width, height);
    } catch (const PlatformError& error) {
        std::cout << "setWindowPos: " << error.what() << std::endl;
    }
}

void X11Platform::keepOutOfTaskLists(std::uintptr_t nativeWindow)
{
    // A clock listed as a task costs the user a button in their panel, not
    // the clock itself: one line of output and nothing else.
    try {
        if (!taskLists_)
            taskLists_ = std::make_unique<TaskListExclusion>();
        taskLists_->keep(static_cast<xcb_window_t>(nativeWindow));
    } catch (const PlatformError& error) {
        std::cout << "keepOutOfTaskLists: " << error.what() << std::endl;
    }
}

bool X11Platform::isWindowCloaked(WindowHandle)
{
    return false;
}

bool X11Platform::isDesktopWindow(WindowHandle window)
{
    return isXcbDesktopWindow(XcbConnection::forThisThread(), toXcbWindow(window));
}

std::string X11Platform::processName(std::uint32_t pid)
{
    return ProcFs().processName(pid).value_or(std::string());
}

bool X11Platform::shouldRaiseWindow(std::uintptr_t nativeWindow)
{
    // Any shown window over the clock counts here: the panels of X desktops
    // are ordinary windows of many kinds, so there is no one to single out.
    try {
        return !isXcbWindowUncovered(XcbConnection::forThisThread(), *windows_,
                                     static_cast<xcb_window_t>(nativeWindow));
    } catch (const PlatformError&) {
        return true;  // raising is the safe answer
    }
}

// The key presses and the placement are fire-and-forget for their callers
// (a click on a clock, a clock's construction), so a desktop that cannot
// take them costs one line of output and nothing else.
void X11Platform::sendClockPanelKeys()
{
    try {
        xcbSendSuperN(XcbConnection::forThisThread());
    } catch (const PlatformError& error) {
        std::cout << "sendClockPanelKeys: " << error.what() << std::endl;
    }
}

void X11Platform::shellOpen(const std::string& target)
{
    ShellLauncher::open(target);
}

bool X11Platform::startDetached(const std::string& program, const std::string& argument)
{
    return ShellLauncher::startDetached(program, argument);
}

std::unique_ptr<StartedProgram> X11Platform::startProgram(const std::string& program, const std::string& argument)
{
    return ShellLauncher::start(program, argument);
}

std::string X11Platform::changeStartupBehaviour()
{
    // Desktops differ in whether and where they offer a list of startup
    // programs, but all of them honour the XDG autostart folder, so the row
    // switches our entry there, on every desktop alike.
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        throw PlatformError(std::string("cannot tell where this program is: ") + std::strerror(errno));
    return Autostart::forThisSession().toggle(std::string(path, static_cast<std::size_t>(length)));
}

std::unique_ptr<HeldFile> X11Platform::holdFile(const std::string& path)
{
    return std::make_unique<HeldPosixFile>(path);
}

std::optional<LocaleTexts> X11Platform::localeTexts(const std::string& localeName)
{
    return qtLocaleTexts(localeName);
}

std::string X11Platform::canonicalHostName(const std::string& host)
{
    addrinfo hints{};
    // The update check connects over IPv4: a host that has only other
    // addresses is as good as unknown to it.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    const int status = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (status != 0) {
        const char* reason = status == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(status);
        throw PlatformError("cannot resolve \"" + host + "\": " + reason);
    }
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found, &::freeaddrinfo);
    // The resolver names the host only in the first entry. No name there is
    // no answer, never the name we asked for: the caller compares it with
    // the name it trusts.
    return found->ai_canonname ? std::string(found->ai_canonname) : std::string();
}

void X11Platform::restrictLibrarySearch() {}

void X11Platform::releaseFreeMemory()
{
    ::malloc_trim(0);
}

std::vector<Platform::Taskbar> X11Platform::taskbars()
{
    // Matched against Qt's own screens, which the clocks are built for.
    std::vector<Rect> monitors;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        monitors.push_back({g.x(), g.y(), g.x() + g.width(), g.y() + g.height()});
    }
    XcbConnection& x = XcbConnection::forThisThread();
    int width = 0, height = 0;
    xcbScreenSize(x, width, height);
    return taskbarsFromStruts(xcbPanelStruts(x), monitors, width, height);
}

std::optional<Rect> X11Platform::primaryMonitor()
{
    try {
        return xcbPrimaryMonitor(XcbConnection::forThisThread());
    } catch (const PlatformError&) {
        return std::nullopt;  // no display to ask: Qt's own primary stands
    }
}

std::optional<std::uint32_t> X11Platform::windowsBuild()
{
    return std::nullopt;
}

std::optional<CalendarYearTexts> X11Platform::calendarYear(const std::string&, int, int, int)
{
    return std::nullopt;
}

void X11Platform::watchSystemChanges(std::function<void(SystemChange)> changed)
{
    systemChanges_ = std::make_unique<SystemChangeWatch>(std::move(changed), registry_);
    systemChanges_->start();
}

}  // namespace x11
}  // namespace tarnwick
