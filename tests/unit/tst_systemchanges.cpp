// SPDX-License-Identifier: MIT
// What Linux tells the program about changes it follows: the time zone's
// link replaced, the .reg file that stands for the registry written.
// (The wall clock's own notice needs the clock set, which a test may not.)
#include "platform/x11/DesktopAppearance.h"
#include "platform/x11/RegistrySource.h"
#include "platform/x11/SystemChangeWatch.h"

#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace tarnwick;
using Change = Platform::SystemChange;

namespace {
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Points `link` at `target` the way the system's tools do: a new link
// renamed over the old one.
void relink(const QString& target, const QString& link)
{
    const QString fresh = link + ".new";
    QVERIFY(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(fresh).constData()) == 0);
    QVERIFY(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(link).constData()) == 0);
}
}  // namespace

class SystemChangesTest : public QObject {
    Q_OBJECT
private slots:
    void filesThatStandForSettings()
    {
        QTemporaryDir dir;
        const QString zones = dir.path() + "/zoneinfo", etc = dir.path() + "/etc", regs = dir.path() + "/regs";
        QVERIFY(QDir().mkpath(zones) && QDir().mkpath(etc) && QDir().mkpath(regs));
        write(zones + "/Berlin", "TZif Berlin");
        write(zones + "/Lisbon", "TZif Lisbon");
        relink(zones + "/Berlin", etc + "/localtime");
        write(regs + "/settings.reg", "Windows Registry Editor Version 5.00\r\n");

        x11::RegistrySource registry{x11::AppearanceSources{}};
        QList<Change> seen;
        x11::SystemChangeWatch watch([&seen](Change change) { seen << change; }, registry);
        watch.localtimePath = etc + "/localtime";
        watch.registryFile = regs + "/settings.reg";
        watch.start();

        // Other files in the same folders change nothing.
        write(etc + "/hostname", "somewhere");
        write(regs + "/other.reg", "");
        QTest::qWait(300);
        QCOMPARE(seen, QList<Change>{});

        // One change of a file may come as several notices (a truncation,
        // then the write); each says what may have changed, and nothing
        // else.
        const auto expect = [&seen](const QList<Change>& kinds) {
            QTRY_VERIFY(!seen.isEmpty());
            QTest::qWait(200);
            QVERIFY(seen.size() % kinds.size() == 0);
            for (int i = 0; i < seen.size(); ++i)
                QCOMPARE(seen[i], kinds[i % kinds.size()]);
            seen.clear();
        };
        relink(zones + "/Lisbon", etc + "/localtime");
        expect({Change::TimeZone});

        // Written in place, then replaced as an editor does: each time the
        // registry's three kinds of values may have changed.
        const QList<Change> registryChanged{Change::RegionalFormats, Change::Theme, Change::TaskbarSettings};
        write(regs + "/settings.reg", "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\x]\r\n");
        expect(registryChanged);
        write(regs + "/settings.reg.tmp", "REGEDIT4\r\n");
        QVERIFY(::rename(QFile::encodeName(regs + "/settings.reg.tmp").constData(),
                         QFile::encodeName(regs + "/settings.reg").constData()) == 0);
        expect(registryChanged);
        // Still followed after the replacement.
        write(regs + "/settings.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\y]\r\n");
        expect(registryChanged);
        QTest::qWait(300);
        QCOMPARE(seen, QList<Change>{});
    }
};

QTEST_GUILESS_MAIN(SystemChangesTest)
#include "tst_systemchanges.moc"
