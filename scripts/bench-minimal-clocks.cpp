// SPDX-License-Identifier: MIT
// The yardstick of the idle benchmark: the least a Qt program can be that
// shows the same two clocks. One frameless, always-on-top tool window with
// a label on every screen but the primary one, and one timer armed for the
// next moment the text changes (the next second with --seconds, else the
// next minute). Qt's xcb OpenGL integration is off, as in the program.
// scripts/bench-idle.sh runs it beside the program and measures both the
// same way, so that what the program costs beyond it does not depend on
// what else runs on the machine (libraries both map are shared by both).
//
// Build: g++ -O2 -fPIC -o bench-minimal-clocks bench-minimal-clocks.cpp \
//            $(pkg-config --cflags --libs Qt5Widgets)
// Usage: bench-minimal-clocks [--seconds]

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    const bool seconds = argc > 1 && std::strcmp(argv[1], "--seconds") == 0;
    setenv("QT_XCB_GL_INTEGRATION", "none", 0);
    QApplication app(argc, argv);
    const QString format = seconds ? QStringLiteral("HH:mm:ss\ndd.MM.yyyy") : QStringLiteral("HH:mm\ndd.MM.yyyy");

    // Top-left of its screen, away from the program's clocks at the
    // taskbar corner, so neither covers the other.
    std::vector<std::unique_ptr<QLabel>> clocks;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen())
            continue;
        auto clock = std::make_unique<QLabel>();
        clock->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        clock->setAttribute(Qt::WA_ShowWithoutActivating);
        clock->setAlignment(Qt::AlignCenter);
        clock->setGeometry(QRect(screen->geometry().topLeft() + QPoint(40, 40), QSize(120, 48)));
        clocks.push_back(std::move(clock));
    }

    QTimer next;
    next.setSingleShot(true);
    next.setTimerType(Qt::PreciseTimer);
    const qint64 step = seconds ? 1000 : 60000;
    const auto update = [&] {
        const QDateTime now = QDateTime::currentDateTime();
        const QString text = now.toString(format);
        for (const auto& clock : clocks)
            clock->setText(text);
        next.start(static_cast<int>(step - now.toMSecsSinceEpoch() % step));
    };
    QObject::connect(&next, &QTimer::timeout, update);
    update();
    for (const auto& clock : clocks)
        clock->show();
    return app.exec();
}
