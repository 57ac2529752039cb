// SPDX-License-Identifier: MIT
#include "support/XDesktop.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace tarnwick::test {

namespace {

// Looks at and acts on a desktop from outside the program under test. Window lists come straight
// from the X server over a short-lived xcb connection, matched by process id; searching by title
// and pressing keys go through xdotool, and the desktop itself is handled by a shell script. The
// search by title repeats until a window appears or the time is up.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                         &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace

QList<XWindowInfo> windowsOfProcess(qint64 pid)
{
    QList<XWindowInfo> result;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // xcb_connect() returns an object even on failure, which must still be disconnected.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return result;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    // xcb replies are allocated with malloc, so the smart pointers free them with std::free.
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const xcb_window_t w = children[i];
            std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> prop(
                xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
                &std::free);
            // A window without the property gives a length of 0; just one 32-bit value is asked
            // for, so a match has 4 bytes.
            if (!prop || xcb_get_property_value_length(prop.get()) != 4 ||
                *static_cast<uint32_t*>(xcb_get_property_value(prop.get())) != static_cast<uint32_t>(pid))
                continue;
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attrs(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &std::free);
            std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geo(
                xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr), &std::free);
            // A window can vanish between the queries; it is then left out.
            if (!attrs || !geo)
                continue;
            result.append({QRect(geo->x, geo->y, geo->width, geo->height), attrs->map_state == XCB_MAP_STATE_VIEWABLE});
        }
    }
    xcb_disconnect(c);
    return result;
}

QList<QRect> viewableWindowsOfProcess(qint64 pid)
{
    QList<QRect> rects;
    for (const XWindowInfo& w : windowsOfProcess(pid))
        if (w.viewable)
            rects.append(w.geometry);
    // The server lists children in stacking order, which changes as windows are raised.
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    return rects;
}

QString waitForWindow(const QString& title, int ms)
{
    QElapsedTimer timer;
    timer.start();
    // xdotool takes a regular expression; escaping and anchoring turn "a.b" into ^a\.b$, which
    // matches neither "axb" nor a longer title.
    const QString pattern = QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
    while (timer.elapsed() < ms) {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
        search.waitForFinished(5000);
        const QString id = QString::fromUtf8(search.readAllStandardOutput()).section('\n', 0, 0).trimmed();
        if (!id.isEmpty())
            return id;
        QThread::msleep(200);
    }
    return {};
}

bool pressReturnInWindow(const QString& title, int ms)
{
    const QString id = waitForWindow(title, ms);
    // --sync waits until the window has the focus, so the key does not go to another one.
    return !id.isEmpty() &&
           QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), id,
                                                         QStringLiteral("key"), QStringLiteral("Return")}) == 0;
}

QString displayNumber()
{
    QString d = qEnvironmentVariable("DISPLAY");
    // Cuts up to the colon, then at the dot: ":77.0" becomes "77.0" and then "77". Without a colon
    // indexOf() gives -1 and nothing is cut here.
    d.remove(0, d.indexOf(':') + 1);
    return d.section('.', 0, 0);
}

bool desktopScript(const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral(TARNWICK_SCRIPTS "/virtual-desktop.sh")} + arguments);
    // A script that cannot be started also makes waitForFinished() return false.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace tarnwick::test
