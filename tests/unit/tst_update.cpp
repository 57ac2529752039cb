// SPDX-License-Identifier: MIT
// The update check against a real HTTPS server on this machine: version
// comparison, digest check and installer start, the four flags, the two
// notices, every failure ending in one "Exception: " line, time limits,
// overlapping checks and the forced check that the program's end waits for.
#include "app/App.h"
#include "app/Startup.h"
#include "support/FakePlatform.h"
#include "support/HttpsTestServer.h"
#include "support/MinisignKeys.h"
#include "support/TestHome.h"
#include "update/InstallerFile.h"
#include "update/UpdateChecker.h"
#include "update/UpdateManifest.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <thread>

// The sanitizers' allocator lets a test see every allocation; without a
// sanitizer these are absent and the peak resident size stands in.
extern "C" {
// Being weak, the two functions need not exist when the program is linked; their addresses are
// then null. They must be tested before a call, as peakMemoryGrowth does.
__attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                                    void (*)(const volatile void*));
__attribute__((weak)) std::size_t __sanitizer_get_allocated_size(const volatile void*);
}

using namespace tarnwick;
using namespace std::chrono_literals;
using tarnwick::test::FakePlatform;
using tarnwick::test::HttpsTestServer;
using tarnwick::test::MinisignKeys;
using tarnwick::test::StdoutCapture;
using tarnwick::test::TestHome;

namespace {

// The paths under which the test server offers the files. The signature's path has to be the
// manifest's with ".minisig" added, because serveManifest forms it that way, and the installer's
// path is also the ending that the build's own endpoint must have.
const QString manifestPath = QStringLiteral("/versions/tarnwick.ver");
const QString installerPath = QStringLiteral("/releases/latest/download/Tarnwick.Installer.exe");
const QString signaturePath = QStringLiteral("/versions/tarnwick.ver.minisig");
const QString installerName = QStringLiteral("Brackenloft-Tarnwick-Updater.exe");
// The two installers differ in content and in length, 70015 and 90015 bytes, so a digest or a
// file's content tells which one was written or started. Both are longer than the cap of 1000
// bytes that one of the failure tests sets.
const QByteArray installerA = QByteArray("MZ installer A ") + QByteArray(70000, 'a');
const QByteArray installerB = QByteArray("MZ installer B ") + QByteArray(90000, 'b');

// Lower-case hex, the form in which the check prints a file's digest, so the results can be
// compared with its lines directly.
QString digestOf(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Read in pieces: a large installer is not to be held whole by the test
// either.
QString digestOfFile(const QString& path)
{
    QFile file(path);
    // The text returned for a file that cannot be opened can equal no hex digest, so the
    // comparison in the test fails and shows why.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

// Joins version, notes, digest and an address with "///", the separator the decoder splits at.
// Version and digest are taken as given, so a test can announce blanks around a version or a
// digest that fits no file.
QByteArray manifest(const QString& version, const QString& digest)
{
    return (version + "///Fixes and new languages///" + digest + "///https://example.invalid").toUtf8();
}

// The resolver's answer, scripted: the name itself, a failure, or no answer
// for a long time.
class ScriptedDnsPlatform : public FakePlatform {
public:
    // Hang means a late answer and not an endless wait: it comes after 3 s, well past the 1 s
    // limit set by Rig. The check has given up by then, and the test can still see the lookup
    // return.
    enum class Dns { Answer, Fail, Hang };
    std::atomic<Dns> dns{Dns::Answer};
    // The canonical name to answer with; the host itself when empty. Set
    // before the check's worker starts.
    std::string canonicalName;
    // Lets a test wait until an abandoned lookup has left this object. It is atomic because the
    // lookup runs on another thread than the test that reads it.
    std::atomic<bool> lookupReturned{false};

    std::string canonicalHostName(const std::string& host) override
    {
        const Dns mode = dns.load();
        if (mode == Dns::Hang)
            std::this_thread::sleep_for(3s);
        if (mode == Dns::Fail) {
            // The exception is built first and the flag set after it, since nothing can be done
            // once it is thrown.
            const PlatformError failure("cannot resolve \"" + host + "\": Name or service not known");
            lookupReturned = true;
            throw failure;
        }
        // The base class is asked even when a scripted name replaces its answer, because this
        // override does not record the call itself and tests count it. As an empty canonicalName
        // means the host's own name, an answer without any name needs a marker text.
        std::string name = FakePlatform::canonicalHostName(host);
        if (!canonicalName.empty())
            name = canonicalName == "<none>" ? std::string() : canonicalName;
        // Last touch of this object: once a test sees it, it may go.
        lookupReturned = true;
        return name;
    }

    // The digest of what each started file held at the moment it was
    // started: later downloads may remove it afterwards.
    std::unique_ptr<StartedProgram> startProgram(const std::string& program, const std::string& argument) override
    {
        // The digest is taken before the start is passed on, from the file as it lies on disk. The
        // lock covers only the map: two checks may start their installers from two threads, and
        // reading a large file should not hold up the other one.
        const QString digest = digestOfFile(QString::fromStdString(program));
        {
            const std::lock_guard<std::mutex> lock(startedMutex_);
            startedDigest_[program] = digest;
        }
        return FakePlatform::startProgram(program, argument);
    }
    // A program that was never started gives a text no digest can equal, so a wrong path in a test
    // shows up as a failed comparison.
    QString startedDigest(const QString& program) const
    {
        const std::lock_guard<std::mutex> lock(startedMutex_);
        const auto it = startedDigest_.find(program.toStdString());
        return it == startedDigest_.end() ? QString("<not started>") : it->second;
    }

private:
    mutable std::mutex startedMutex_;
    std::map<std::string, QString> startedDigest_;
};

// Waits by polling, so that the test's thread goes on handling its events: notices sent by a
// worker thread are queued for the receiver and would otherwise never arrive. It returns false
// once the time is over, and the caller decides what that means.
bool waitFor(const std::function<bool()>& condition, int ms = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(5ms);
    }
    // One more round after the condition holds, for events queued just before it came true, such
    // as a notice a check sends right before it ends.
    QCoreApplication::processEvents();
    return true;
}

// The key pair the rig's program is built with: one per test run, made by
// minisign like a publisher's.
const MinisignKeys& rigKeys()
{
    // Made at the first call and kept for the whole run, since each row builds a new Rig and a key
    // pair per Rig would be wasted work. A failure to make it shows in ok(), which Rig checks.
    static const MinisignKeys keys;
    return keys;
}

// Everything one check needs: a home with its settings folder, a temporary
// directory, the server, a platform and the application values. Its program
// has a key, and what it publishes is signed with it.
struct Rig {
    TestHome home;
    QTemporaryDir temp;
    HttpsTestServer server;
    ScriptedDnsPlatform platform;
    // The app is built from the platform and the home's path, which are declared above it and so
    // are constructed before it and outlive it. Tests that start threads with this app have to end
    // them before the Rig goes.
    App app{platform, home.path()};
    UpdateEndpoints endpoints;
    QObject receiver;
    QStringList notices;

    explicit Rig(HttpsTestServer::Identity identity = HttpsTestServer::Identity::Trusted) : server(identity)
    {
        app.tempDir = temp.path();
        app.updateNoticeSignal = std::make_unique<InfoSignal>();
        app.updateWarningSignal = std::make_unique<InfoSignal>();
        // Both signals end up in one list, as kind, title and text joined by a bar, so a test can
        // compare which notice came, in which order and with what words. Sent from a check's
        // thread, a notice is added when the test's thread handles its events.
        QObject::connect(app.updateNoticeSignal.get(), &InfoSignal::infoSignal, &receiver,
                         [this](const QString& t, const QString& m) { notices << "notif|" + t + "|" + m; });
        QObject::connect(app.updateWarningSignal.get(), &InfoSignal::infoSignal, &receiver,
                         [this](const QString& t, const QString& m) { notices << "warn|" + t + "|" + m; });
        // The fake platform answers with the host itself, so expected and actual name agree from
        // the start and a newer release is installed. Tests for an unverified host change one of
        // the two.
        endpoints.host = QStringLiteral("localhost");
        endpoints.expectedCanonicalName = QStringLiteral("localhost");
        endpoints.manifestUrl = server.url(manifestPath);
        endpoints.installerUrl = server.url(installerPath);
        endpoints.releasePage = server.url(QStringLiteral("/releases/latest"));
        // The test server's certificate comes from an authority made for the tests, which the
        // system's store does not know, so it is added here for this check only.
        endpoints.extraAuthorities = QSslCertificate::fromPath(HttpsTestServer::authorityFile());
        // Must stay below the 3 s of the scripted hang, or the hanging lookup would answer in time
        // and the timeout would never be seen.
        endpoints.dnsLimit = 1s;
        // Shorter waits than the program's; the size caps stay its own.
        endpoints.manifestLimits.stall = endpoints.installerLimits.stall = 2s;
        endpoints.manifestLimits.total = endpoints.installerLimits.total = 10s;
        // Without keys each signed manifest would fail in its own confusing way, so the whole run
        // is ended here with the reason.
        if (!rigKeys().ok())
            qFatal("no key pair for the tests: %s", qPrintable(rigKeys().error()));
        endpoints.publicKey = rigKeys().publicKeyLine();
    }

    // The manifest and, beside it, its signature with the rig's key, its
    // trusted comment naming the manifest's version as releases do.
    void serveManifest(const QByteArray& body, const QString& path = manifestPath)
    {
        // The version is what stands before the first slash, without blanks: " 2.5///..." is
        // signed with the comment "tarnwick 2.5 tarnwick.ver". An empty body gives an empty
        // version and is signed all the same, so that tests of bad manifests do not stumble over a
        // missing signature.
        server.serve(path, body);
        const QByteArray version = body.split('/').value(0).trimmed();
        server.serve(path + ".minisig", rigKeys().sign(body, "tarnwick " + version + " tarnwick.ver"));
    }

    void setFlag(Setting flag)
    {
        // The presence of the file switches the setting on, so it stays empty. Flags must be set
        // before the check begins that is to see them.
        QFile file(home.settingsFile(flag));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // The digest is a parameter of its own and not computed from the installer, so a test can
    // announce one that does not fit the file served.
    void publish(const QString& version, const QByteArray& installer, const QString& digest)
    {
        serveManifest(manifest(version, digest));
        server.serve(installerPath, installer);
    }

    // One check in a worker thread of its own, as the program runs it.
    QStringList check(bool force = false, int waitMs = 30000)
    {
        // The capture begins before the worker and its lines are read after the join, so they hold
        // the check's whole output. Meanwhile waitFor keeps the events of this thread going, by
        // which the notices arrive.
        StdoutCapture out;
        KillableThread worker([this, force] { updateIfPossible(updateCheckUsesOf(app), force, endpoints); });
        worker.start();
        const bool ended = waitFor([&] { return worker.hasEnded(); }, waitMs);
        // Joined even when the time ran out, because the worker uses this Rig and must not outlive
        // it. The warning below then tells in the log that the limit was passed.
        worker.join();
        if (!ended)
            qWarning("the check did not end");
        return out.lines();
    }

    QStringList started() const
    {
        QStringList calls;
        // The position argument 0 makes rfind a test for "begins with". What is left are texts of
        // the form "startProgram", path and argument, in the order of the starts.
        for (const std::string& call : platform.calls())
            if (call.rfind("startProgram ", 0) == 0)
                calls << QString::fromStdString(call);
        return calls;
    }

    // Every installer file in the temporary directory, wherever it lies.
    QStringList installerFiles() const
    {
        QStringList files;
        // Searched through the subfolders, because downloads share one file name and lie in
        // folders of their own, which is how two of them can exist side by side.
        QDirIterator it(temp.path(), {installerName}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }
};

// The most memory the process had in use at once while `run` ran, above
// what it had before: live heap bytes where a sanitizer counts them (its
// quarantine keeps freed memory resident, so the resident size would say
// little there), else the peak resident size.
namespace heap {
std::atomic<qint64> live{0};
std::atomic<qint64> peak{0};
void onMalloc(const volatile void*, std::size_t size)
{
    // The addition returns the new total for this thread, and the loop raises the peak to it
    // unless another thread has already gone higher. With a peak of 100 and a total of 120 it
    // stores 120; if 130 got in first, the exchange fails, loads 130 and the loop ends. The hook
    // must not allocate, as it would call itself.
    const qint64 now = live += static_cast<qint64>(size);
    qint64 seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}
// The size has to be asked while the block still exists. Blocks from before the hooks were
// installed are subtracted without ever having been added, so the total can fall below zero; only
// differences between two readings mean anything.
void onFree(const volatile void* pointer)
{
    if (pointer)
        live -= static_cast<qint64>(__sanitizer_get_allocated_size(pointer));
}
}  // namespace heap

qint64 residentPeakBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Finds the peak resident size, given in kB: a line with 12345 kB gives 12345 * 1024 =
    // 12641280 bytes. The result is -1 when the file or the line is missing.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

qint64 peakMemoryGrowth(const std::function<void()>& run)
{
    // The hooks are installed at the first call and stay for the rest of the run, hence the
    // static. The weak functions are tested for null first, and a result of 0 from the
    // installation means that no hook is in place.
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks && __sanitizer_get_allocated_size &&
                               __sanitizer_install_malloc_and_free_hooks(heap::onMalloc, heap::onFree) != 0;
    if (hooked) {
        // Starts the new peak at what is in use now, so that an earlier and higher one does not
        // count towards this run.
        heap::peak = heap::live.load();
        const qint64 before = heap::live.load();
        run();
        return heap::peak.load() - before;
    }
    QFile reset(QStringLiteral("/proc/self/clear_refs"));  // "5" starts a new peak
    if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
        return -1;
    // The file object buffers what is written, so closing it is what passes the "5" to the kernel.
    // It has to happen before the starting value is read, which would otherwise still be the old
    // peak.
    reset.close();
    const qint64 before = residentPeakBytes();
    run();
    return residentPeakBytes() - before;
}

// Gives a text no installer here consists of when the file cannot be opened, so the comparison
// fails with a readable value.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The lines of a check that downloads, writes and verifies, up to its end.
QStringList installLines(const Rig& rig, const QString& path)
{
    // The path is the fifth line, at index 4, where withWrittenPath looks for it, and the last
    // line is the canonical name the lookup gave. The lines after these depend on the digest, so
    // the tests add them.
    return {"Starting update check", "Updates found!", "Signature ok", rig.endpoints.installerUrl, path, "localhost"};
}

// A check that starts nothing moves its file aside afterwards, so its
// printed path is checked on its own: a file of that name in the temporary
// directory. The line is then replaced by "<written>" for comparing.
QStringList withWrittenPath(QStringList lines, const Rig& rig)
{
    // A list that is too short, or a line that is no such path, is returned unchanged, so the
    // comparison that follows fails and shows what was printed.
    if (lines.size() > 4 && lines.at(4).startsWith(QDir::toNativeSeparators(rig.temp.path())) &&
        lines.at(4).endsWith(installerName))
        lines[4] = QStringLiteral("<written>");
    return lines;
}

}  // namespace

// Most tests follow one path: a Rig publishes a release, one flag, endpoint or answer is changed,
// a check runs, and then four things are looked at: its printed lines, the server's requests, the
// started programs and the files left behind. The requests show how far a check went before it
// stopped.
class UpdateTest : public QObject {
    Q_OBJECT
private slots:
    void buildEndpointsPointAtTheUpdateHost()
    {
        const UpdateEndpoints e = UpdateEndpoints::fromBuild();
        QVERIFY(!e.host.isEmpty());
        QVERIFY(!e.expectedCanonicalName.isEmpty());
        QCOMPARE(e.manifestUrl, "https://" + e.host + "/versions/tarnwick.ver");
        QVERIFY(e.installerUrl.startsWith("https://"));
        QVERIFY(e.installerUrl.endsWith(installerPath));
        QVERIFY(e.releasePage.startsWith("https://"));
        QVERIFY(e.extraAuthorities.isEmpty());  // only the system's store
        QVERIFY(!e.runsInstaller);              // this build is no Windows program
        // The manifest's cap of 65536 bytes is the number in the failure text that
        // failuresEndWithOneExceptionLine expects, as Rig leaves the caps unchanged.
        QCOMPARE(e.manifestLimits.maxBytes, 64 * 1024);
        QCOMPARE(e.installerLimits.maxBytes, 512 * 1024 * 1024);
    }

    void manifestDecoding_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("version");  // empty: refused

        QTest::newRow("plain") << QByteArray("2.5///x///d") << "2.5";
        QTest::newRow("blanks and line breaks") << QByteArray(" \r\n 2.5 \n///x///d") << "2.5";
        QTest::newRow("2.10 is ten, not one") << QByteArray("2.10///x///d") << "2.10";
        QTest::newRow("three parts") << QByteArray("2.4.1///x///d") << "2.4.1";
        QTest::newRow("integer") << QByteArray("3///x") << "3";
        // A part may have up to nine digits, which keeps it within 32 bits. The ten digits of the
        // next row are 2 to the power of 32, one more than an unsigned 32-bit number can hold, and
        // have to be refused instead of wrapping round to 0.
        QTest::newRow("nine digits") << QByteArray("2.999999999///x") << "2.999999999";
        QTest::newRow("ten digits") << QByteArray("2.4294967296///x") << "";
        QTest::newRow("exponent") << QByteArray("2.5e0///x///d") << "";
        QTest::newRow("sign") << QByteArray("+2.5///x///d") << "";
        QTest::newRow("empty part") << QByteArray("2..5///x///d") << "";
        QTest::newRow("trailing dot") << QByteArray("2.///x///d") << "";
        QTest::newRow("blank inside") << QByteArray("2. 5///x///d") << "";
        QTest::newRow("other digits") << QByteArray("2.\xd9\xa5///x///d") << "";
        QTest::newRow("words") << QByteArray("two point five///x///d") << "";
        QTest::newRow("comma") << QByteArray("2,5///x///d") << "";
        QTest::newRow("not a number") << QByteArray("nan//////") << "";
        QTest::newRow("infinity") << QByteArray("inf///x///d") << "";
        QTest::newRow("negative infinity") << QByteArray(" -INF\n///x///d") << "";
        QTest::newRow("too large for a double") << QByteArray("1e400///x///d") << "";
        QTest::newRow("thousands separator") << QByteArray("2,500///x///d") << "";
        QTest::newRow("empty") << QByteArray("") << "";
        QTest::newRow("invalid byte") << QByteArray("2.5///\xff\xfe///d") << "";
        QTest::newRow("cut-off sequence") << QByteArray("2.5///x///d\xc3") << "";
        QTest::newRow("encoded surrogate") << QByteArray("2.5///\xed\xa0\x80///d") << "";
    }
    void manifestDecoding()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, version);
        VersionNumber parsed;
        bool refused = false;
        try {
            // Three steps run in a row: the bytes become text, the text is split into fields, and
            // the first field becomes a version. Invalid UTF-8 anywhere refuses the whole
            // manifest, even where the version before it is well formed. The test does not ask
            // which step refused.
            parsed = manifestVersion(manifestFields(decodeManifest(body)));
        } catch (const std::runtime_error&) {
            refused = true;
        }
        QCOMPARE(refused, version.isEmpty());
        if (!refused) {
            VersionNumber expected;
            // Builds the expected number from the row's text, part by part: "2.10" becomes 2 and
            // 10, which differs from 2 and 1.
            for (const QString& part : version.split('.'))
                expected.push_back(part.toUInt());
            QCOMPARE(parsed, expected);
        }
    }

    void digestOfKnownBytes()
    {
        // The published test value for SHA-256 of "abc", independent of Qt's own hash, which
        // digestOf uses.
        QCOMPARE(sha256Hex("abc"), QString("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
        // The announced digest is made lower case and loses its line feeds, also those inside it,
        // while a carriage return stays. A manifest with Windows line ends after the digest
        // therefore does not match, as digestMustMatchExactly shows with a whole check.
        QCOMPARE(manifestDigest({"2.5", "x", "AB\nCD\n"}), QString("abcd"));
        QCOMPARE(manifestDigest({"2.5", "x", "ab\r"}), QString("ab\r"));
    }

    // What a copy built as `program` makes of a manifest announcing
    // `announced`: each part is a whole number of its own.
    void versionsCompareByParts_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("announced");
        QTest::addColumn<int>("order");  // < 0: the announced one is newer

        QTest::newRow("2.4 sees 2.10 as newer") << "2.4"
                                                << "2.10" << -1;
        QTest::newRow("2.10 sees 2.9 as older") << "2.10"
                                                << "2.9" << 1;
        QTest::newRow("2.9 sees 2.10 as newer") << "2.9"
                                                << "2.10" << -1;
        QTest::newRow("equal") << "2.10"
                               << "2.10" << 0;
        QTest::newRow("a missing part is 0") << "2.4"
                                             << "2.4.0" << 0;
        QTest::newRow("a third part") << "2.4"
                                      << "2.4.1" << -1;
        QTest::newRow("major first") << "10"
                                     << "9.99" << 1;
        // Parts of nine digits that differ by one. Read as a single floating-point number both
        // versions would round to the same value, so this row passes only with whole parts.
        QTest::newRow("largest parts") << "999999999.999999998"
                                       << "999999999.999999999" << -1;
    }
    void versionsCompareByParts()
    {
        QFETCH(QString, program);
        QFETCH(QString, announced);
        QFETCH(int, order);
        const std::optional<VersionNumber> programNumber = parseVersion(program);
        QVERIFY(programNumber);
        const VersionNumber announcedNumber = manifestVersion({announced, "x", "d"});
        const int compared = compareVersions(*programNumber, announcedNumber);
        // Reduces the result to -1, 0 or 1, since only its sign is promised. Comparing the other
        // way round must give the exact opposite, which also makes equal versions equal from both
        // sides.
        QCOMPARE((compared > 0) - (compared < 0), order);
        QCOMPARE(compareVersions(announcedNumber, *programNumber), -compared);
    }

    void versionDecidesWhetherToInstall_data()
    {
        QTest::addColumn<QString>("announced");
        QTest::addColumn<bool>("newer");

        // The program itself is at 2.4. So 2.41 is newer because 41 is more than 4, and 2.3.9 is
        // older because 3 is less than 4, whatever follows.
        QTest::newRow("same version") << "2.4" << false;
        QTest::newRow("same version, one more part") << "2.4.0" << false;
        QTest::newRow("2.10 comes after 2.4") << "2.10" << true;
        QTest::newRow("2.4.1") << "2.4.1" << true;
        QTest::newRow("older") << "1.9" << false;
        QTest::newRow("2.3.9") << "2.3.9" << false;
        QTest::newRow("2.41") << "2.41" << true;
        QTest::newRow("3") << "3" << true;
        QTest::newRow("padded") << "\n 2.5 \r\n" << true;
    }
    void versionDecidesWhetherToInstall()
    {
        QFETCH(QString, announced);
        QFETCH(bool, newer);
        Rig rig;
        rig.publish(announced, installerA, digestOf(installerA));
        const QStringList lines = rig.check();

        // Without a newer version the check ends after the manifest: not even the signature is
        // fetched, and nothing is written.
        if (!newer) {
            QCOMPARE(lines, QStringList({"Starting update check", "updates not found"}));
            QCOMPARE(rig.server.requests(), QStringList({manifestPath}));
            QVERIFY(rig.started().isEmpty());
            QVERIFY(rig.installerFiles().isEmpty());
            return;
        }
        const QStringList files = rig.installerFiles();
        QCOMPARE(files.size(), 1);
        const QString path = QDir::toNativeSeparators(files.first());
        QCOMPARE(lines,
                 installLines(rig, path) + QStringList({"Hash:  " + digestOf(installerA), "Hash ok, starting update"}));
        QCOMPARE(contentOf(files.first()), installerA);
        QCOMPARE(rig.started(), QStringList({"startProgram " + path + " /silent"}));
        // One name lookup is enough for the whole check, and the three requests come in this
        // order: the installer is not asked for until the signature has been fetched.
        QCOMPARE(rig.platform.countCalls("canonicalHostName localhost"), 1);
        QCOMPARE(rig.server.requests(), QStringList({manifestPath, signaturePath, installerPath}));
        QVERIFY(rig.notices.isEmpty());
    }

    void digestMustMatchExactly_data()
    {
        const QString good = digestOf(installerA);
        QTest::addColumn<QString>("announced");
        // The announced digest as the check prints it after its clean-up: in lower case, without
        // line feeds, but with a blank or carriage return kept. Empty in the rows where it then
        // equals the file's digest.
        QTest::addColumn<QString>("compared");  // empty: it matches

        QTest::newRow("upper case") << good.toUpper() << "";
        QTest::newRow("line feed after") << good + "\n"
                                         << "";
        QTest::newRow("line feeds inside") << good.left(32) + "\n" + good.mid(32) + "\n\n"
                                           << "";
        QTest::newRow("carriage return after") << good + "\r" << good + "\r";
        QTest::newRow("blank after") << good + " " << good + " ";
        QTest::newRow("another file's") << digestOf(installerB).toUpper() << digestOf(installerB);
    }
    void digestMustMatchExactly()
    {
        QFETCH(QString, announced);
        QFETCH(QString, compared);
        Rig rig;
        rig.publish("2.5", installerA, announced);
        const QStringList lines = rig.check();
        const QStringList files = rig.installerFiles();
        QCOMPARE(files.size(), 1);
        const QString path = QDir::toNativeSeparators(files.first());
        const QString computed = digestOf(installerA);

        if (compared.isEmpty()) {
            QCOMPARE(lines, installLines(rig, path) + QStringList({"Hash:  " + computed, "Hash ok, starting update"}));
            QCOMPARE(rig.started(), QStringList({"startProgram " + path + " /silent"}));
        } else {
            // The folder of a rejected file is moved after its path was printed, so the printed
            // path no longer names the file found above and is checked by withWrittenPath instead.
            // The file remains, but nothing is started.
            QCOMPARE(withWrittenPath(lines, rig),
                     installLines(rig, "<written>") +
                         QStringList({"Hash not ok", "File hash:  " + computed, "Provided hash:  " + compared}));
            QVERIFY(rig.started().isEmpty());
        }
    }

    void malformedManifestEndsTheCheck_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("downloads");
        QTest::addColumn<QString>("reason");

        // A manifest with only two fields still has a readable version, so the check goes on and
        // misses the digest when it has to compare. The other rows fail while the version is being
        // read, before anything else is requested.
        QTest::newRow("two fields") << QByteArray("2.5///notes") << true << "digest";
        QTest::newRow("version not a number") << QByteArray("soon///notes///00") << false << "not a number";
        QTest::newRow("empty") << QByteArray() << false << "not a number";
        QTest::newRow("not UTF-8") << QByteArray("2.5///caf\xe9///00") << false << "UTF-8";
    }
    void malformedManifestEndsTheCheck()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, downloads);
        QFETCH(QString, reason);
        Rig rig;
        rig.serveManifest(body);
        rig.server.serve(installerPath, installerA);
        QStringList lines = rig.check();

        QVERIFY(!lines.isEmpty());
        // The failure is always the last line and is taken off first, so the rest can be compared
        // with how far the check got.
        const QString last = lines.takeLast();
        QVERIFY2(last.startsWith("Exception: ") && last.contains(reason), qPrintable(last));
        if (downloads) {
            // Downloaded and written first; the missing digest ends it after.
            const QStringList files = rig.installerFiles();
            QCOMPARE(files.size(), 1);
            QCOMPARE(contentOf(files.first()), installerA);
            QCOMPARE(withWrittenPath(lines, rig), installLines(rig, "<written>"));
        } else {
            QCOMPARE(lines, QStringList({"Starting update check"}));
            QCOMPARE(rig.server.requests(), QStringList({manifestPath}));
        }
        QVERIFY(rig.started().isEmpty());
    }

    void flagsAndAuthenticity_data()
    {
        QTest::addColumn<QList<Setting>>("flags");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("nameMatches");
        QTest::addColumn<QString>("outcome");  // an installer argument, "notif", "warn" or "disabled"

        const QList<Setting> none;
        QTest::newRow("periodic") << none << false << true << "/silent";
        QTest::newRow("periodic, silent updates")
            << QList<Setting>{Setting::EnableSilentUpdates} << false << true << "/verysilent";
        // A check the user asked for overrides three settings here: the installer shows itself
        // with "/silent" although silent updates are on, it runs although installing is off, and
        // the check runs although checks are off. It does not override a host name that differs;
        // only the bypass setting does.
        QTest::newRow("forced, silent updates")
            << QList<Setting>{Setting::EnableSilentUpdates} << true << true << "/silent";
        QTest::newRow("install off") << QList<Setting>{Setting::DisableAutoInstallUpdates} << false << true << "notif";
        QTest::newRow("install off, name differs")
            << QList<Setting>{Setting::DisableAutoInstallUpdates} << false << false << "notif";
        QTest::newRow("install off, forced")
            << QList<Setting>{Setting::DisableAutoInstallUpdates} << true << true << "/silent";
        QTest::newRow("name differs") << none << false << false << "warn";
        QTest::newRow("name differs, forced") << none << true << false << "warn";
        QTest::newRow("name differs, bypassed")
            << QList<Setting>{Setting::BypassDomainAuthCheck} << false << false << "/silent";
        QTest::newRow("checks off") << QList<Setting>{Setting::DisableAutoCheckForUpdates, Setting::EnableSilentUpdates}
                                    << false << true << "disabled";
        QTest::newRow("checks off, forced")
            << QList<Setting>{Setting::DisableAutoCheckForUpdates} << true << true << "/silent";
    }
    void flagsAndAuthenticity()
    {
        QFETCH(QList<Setting>, flags);
        QFETCH(bool, force);
        QFETCH(bool, nameMatches);
        QFETCH(QString, outcome);
        Rig rig;
        for (const Setting flag : flags)
            rig.setFlag(flag);
        if (!nameMatches)
            rig.endpoints.expectedCanonicalName = QStringLiteral("updates.tarnwick.example.org");
        // The blank before the version is deliberate: it does not disturb the comparison, but the
        // notices quote the field as it came, hence the two blanks after "Version" in their texts.
        rig.publish(" 2.5", installerA, digestOf(installerA));
        const QStringList lines = rig.check(force);

        if (outcome == "disabled") {
            QCOMPARE(lines, QStringList({"update checking disabled"}));
            // Switched off means that nothing leaves the program: no name lookup and no request,
            // and its one line is printed instead of "Starting update check".
            QVERIFY(rig.platform.calls().empty());
            QVERIFY(rig.server.requests().isEmpty());
            QVERIFY(rig.notices.isEmpty());
            return;
        }
        QCOMPARE(rig.platform.countCalls("canonicalHostName localhost"), 1);
        if (outcome == "notif" || outcome == "warn") {
            QCOMPARE(lines, QStringList({"Starting update check", "Updates found!"}));
            const QString text =
                outcome == "notif"
                    ? QStringLiteral("Tarnwick Version  2.5 is available. Go to Tarnwick's Settings to update")
                    : QStringLiteral("Tarnwick Version  2.5 is available, but Tarnwick can't verify the autenticity "
                                     "of the package. Please go Tarnwick's homepage and download the latest version "
                                     "from there.\n\nDo you want to open the download page?");
            // The two notices differ in what follows: "notif" points to the settings, where the
            // update can be asked for, and "warn" offers the download page. In both cases only the
            // manifest was fetched.
            QCOMPARE(rig.notices, QStringList({outcome + "|Updates found!|" + text}));
            QCOMPARE(rig.server.requests(), QStringList({manifestPath}));
            QVERIFY(rig.started().isEmpty());
            return;
        }
        const QStringList files = rig.installerFiles();
        QCOMPARE(files.size(), 1);
        const QString path = QDir::toNativeSeparators(files.first());
        // The six lines of installLines and the two about the digest.
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.last(), QString("Hash ok, starting update"));
        QCOMPARE(rig.started(), QStringList({"startProgram " + path + " " + outcome}));
        QVERIFY(rig.notices.isEmpty());
    }

    // With a key compiled in, the manifest's bytes must carry its signature
    // before anything is downloaded; a refusal is one line and the offer of
    // the release page, as when the host's name does not match.
    void signedManifests_data()
    {
        QTest::addColumn<QString>("signature");  // how the served signature file is made
        QTest::addColumn<QList<Setting>>("flags");
        QTest::addColumn<QString>("outcome");  // "install", "notif" or the refusal's reason, in part

        const QList<Setting> none;
        QTest::newRow("signed") << "signed" << none << "install";
        QTest::newRow("signed, legacy") << "legacy" << none << "install";
        QTest::newRow("unsigned") << "none" << none << "no signature: ";
        QTest::newRow("signed by another key") << "other key" << none << "not with this program's key";
        QTest::newRow("manifest changed after signing") << "other bytes" << none << "does not match the manifest";
        QTest::newRow("truncated") << "truncated" << none << "not in minisign's format";
        QTest::newRow("malformed") << "malformed" << none << "is not base64";
        QTest::newRow("trusted comment changed") << "comment changed" << none << "trusted comment's signature";
        // A signature whose trusted comment names another release, or none,
        // was not made for this manifest.
        QTest::newRow("comment names another version") << "older comment" << none << "does not name version 2.5";
        // "2.5.1" begins with the right version, so the comment must name the version as a whole
        // word. Looking for "2.5" anywhere in the comment would let this one pass.
        QTest::newRow("comment names a longer version") << "longer comment" << none << "does not name version 2.5";
        QTest::newRow("minisign's default comment") << "default comment" << none << "does not name version 2.5";
        QTest::newRow("forged, host check bypassed")
            << "other key" << QList<Setting>{Setting::BypassDomainAuthCheck} << "not with this program's key";
        QTest::newRow("unsigned, install off")
            << "none" << QList<Setting>{Setting::DisableAutoInstallUpdates} << "notif";
    }
    void signedManifests()
    {
        QFETCH(QString, signature);
        QFETCH(QList<Setting>, flags);
        QFETCH(QString, outcome);
        const MinisignKeys& keys = rigKeys();
        // A second pair, valid in itself but unknown to the program. Static, so that the rows
        // share it.
        static MinisignKeys otherKeys;
        QVERIFY2(otherKeys.ok(), qPrintable(otherKeys.error()));

        Rig rig;
        for (const Setting flag : flags)
            rig.setFlag(flag);
        // This also serves a good signature, which the row's own one replaces below. The body made
        // on the next line must match the served manifest byte for byte, or the rows that expect
        // an installation would fail.
        rig.publish("2.5", installerA, digestOf(installerA));
        const QByteArray body = manifest("2.5", digestOf(installerA));
        // What the release command writes.
        const QByteArray comment = "tarnwick 2.5 tarnwick.ver commit 0123abc";
        QByteArray file;
        if (signature == "signed" || signature == "comment changed" || signature == "truncated")
            file = keys.sign(body, comment);
        else if (signature == "legacy")
            file = keys.sign(body, "tarnwick 2.5", true);
        else if (signature == "older comment")
            file = keys.sign(body, "tarnwick 2.4 tarnwick.ver commit 0123abc");
        else if (signature == "longer comment")
            file = keys.sign(body, "tarnwick 2.5.1 tarnwick.ver");
        else if (signature == "default comment")
            file = keys.sign(body);
        else if (signature == "other key")
            file = otherKeys.sign(body, comment);
        else if (signature == "other bytes")
            file = keys.sign(manifest("2.5", digestOf(installerB)), comment);
        else if (signature == "malformed")
            file = keys.sign(body, comment).replace("\nRU", "\n@U");
        // The trusted comment has a signature of its own. One letter more in it leaves the
        // manifest's signature right and breaks only the comment's.
        if (signature == "comment changed")
            file.replace("trusted comment: ", "trusted comment: x");
        if (signature == "truncated")
            file.chop(file.size() / 3);
        if (signature != "none")
            rig.server.serve(signaturePath, file);
        else
            rig.server.serve(signaturePath, {404, "not found", {}, 0});
        const QStringList lines = rig.check();

        if (outcome == "install") {
            const QStringList files = rig.installerFiles();
            QCOMPARE(files.size(), 1);
            const QString path = QDir::toNativeSeparators(files.first());
            QCOMPARE(lines, installLines(rig, path) +
                                QStringList({"Hash:  " + digestOf(installerA), "Hash ok, starting update"}));
            QCOMPARE(rig.server.requests(), QStringList({manifestPath, signaturePath, installerPath}));
            QCOMPARE(rig.started(), QStringList({"startProgram " + path + " /silent"}));
            return;
        }
        if (outcome == "notif") {
            // Only announced, as for an unverified host: the check that
            // would install comes later, from the install row.
            QCOMPARE(lines, QStringList({"Starting update check", "Updates found!"}));
            QCOMPARE(rig.notices.size(), 1);
            QVERIFY(rig.notices.first().startsWith("notif|"));
            QCOMPARE(rig.server.requests(), QStringList({manifestPath}));
            return;
        }
        // A refusal has its own line with the reason instead of an "Exception: " line. The
        // installer's path is missing from the requests, so the signature is decided before the
        // download.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.mid(0, 2), QStringList({"Starting update check", "Updates found!"}));
        QVERIFY2(lines.at(2).startsWith("Signature not ok: ") && lines.at(2).contains(outcome),
                 qPrintable(lines.at(2)));
        QCOMPARE(rig.notices, QStringList({"warn|Updates found!|Tarnwick Version 2.5 is available, but Tarnwick "
                                           "can't verify the autenticity of the package. Please go Tarnwick's "
                                           "homepage and download the latest version from there.\n\nDo you want "
                                           "to open the download page?"}));
        QCOMPARE(rig.server.requests(), QStringList({manifestPath, signaturePath}));
        QVERIFY(rig.started().isEmpty());
        QVERIFY(rig.installerFiles().isEmpty());
    }

    // A build that runs no setup program (Linux, where the release is a
    // package) offers the release page and downloads nothing, also when
    // the install row asks.
    void withoutInstallerTheReleasePageIsOffered_data()
    {
        QTest::addColumn<bool>("force");
        QTest::newRow("periodic check") << false;
        QTest::newRow("install row") << true;
    }
    void withoutInstallerTheReleasePageIsOffered()
    {
        QFETCH(bool, force);
        Rig rig;
        // Set after the Rig's own preparation and before the check. The key and the signature are
        // left in order, so the missing installation is the one reason for the different notice.
        rig.endpoints.runsInstaller = false;
        rig.publish("2.5", installerA, digestOf(installerA));
        // No line speaks of a signature and its file is not requested: without something to
        // install there is nothing it would protect. Both rows expect the same, so asking for the
        // check by hand changes nothing.
        QCOMPARE(rig.check(force), QStringList({"Starting update check", "Updates found!"}));
        QCOMPARE(rig.notices, QStringList({"warn|Updates found!|Tarnwick Version 2.5 is available. Please download it "
                                           "from Tarnwick's homepage.\n\nDo you want to open the download page?"}));
        QCOMPARE(rig.server.requests(), QStringList({manifestPath}));
        QVERIFY(rig.installerFiles().isEmpty());
        QVERIFY(rig.started().isEmpty());
    }

    // A build without a key cannot tell a forged manifest from a real one:
    // it says so at every check, downloads and starts nothing, and offers
    // the release page instead, whatever the flags, and from the install
    // row too.
    void buildWithoutKeyInstallsNothing_data()
    {
        QTest::addColumn<QString>("announced");
        QTest::addColumn<QList<Setting>>("flags");
        QTest::addColumn<bool>("force");
        QTest::addColumn<QString>("outcome");  // "warn", "notif" or "none"

        const QList<Setting> none;
        QTest::newRow("newer version") << "2.5" << none << false << "warn";
        QTest::newRow("forced") << "2.5" << none << true << "warn";
        QTest::newRow("silent updates") << "2.5" << QList<Setting>{Setting::EnableSilentUpdates} << false << "warn";
        QTest::newRow("host check bypassed")
            << "2.5" << QList<Setting>{Setting::BypassDomainAuthCheck} << false << "warn";
        QTest::newRow("install off") << "2.5" << QList<Setting>{Setting::DisableAutoInstallUpdates} << false << "notif";
        QTest::newRow("no newer version") << "2.4" << none << false << "none";
    }
    void buildWithoutKeyInstallsNothing()
    {
        QFETCH(QString, announced);
        QFETCH(QList<Setting>, flags);
        QFETCH(bool, force);
        QFETCH(QString, outcome);
        Rig rig;
        // An empty key stands for a build without one. It is cleared after the Rig has set it and
        // before the check reads the endpoints.
        rig.endpoints.publicKey.clear();
        for (const Setting flag : flags)
            rig.setFlag(flag);
        // Signed, even: without a key to check it with, it counts for nothing.
        rig.publish(announced, installerA, digestOf(installerA));
        const QStringList lines = rig.check(force);

        // The two lines that open each row's output, also where no newer version is found.
        const QStringList opening = {"Starting update check",
                                     "No update signing key in this build: updates are never installed, only the "
                                     "release page is offered"};
        if (outcome == "none") {
            QCOMPARE(lines, opening + QStringList({"updates not found"}));
            QVERIFY(rig.notices.isEmpty());
        } else if (outcome == "notif") {
            QCOMPARE(lines, opening + QStringList({"Updates found!"}));
            QCOMPARE(rig.notices.size(), 1);
            QVERIFY(rig.notices.first().startsWith("notif|"));
        } else {
            QCOMPARE(lines, opening + QStringList({"Updates found!",
                                                   "Signature not ok: this build has no key to check it with"}));
            QCOMPARE(rig.notices, QStringList({"warn|Updates found!|Tarnwick Version 2.5 is available, but Tarnwick "
                                               "can't verify the autenticity of the package. Please go Tarnwick's "
                                               "homepage and download the latest version from there.\n\nDo you "
                                               "want to open the download page?"}));
        }
        // Even the signature is not fetched, since it could not be checked. With installing
        // switched off the plain notice is sent before the question of a key comes up, which is
        // why that row has no line about the signature.
        QCOMPARE(rig.server.requests(), QStringList({manifestPath}));
        QVERIFY(rig.started().isEmpty());
        QVERIFY(rig.installerFiles().isEmpty());
    }

    // The cap is a size the manifest may have: one of exactly 64 KiB is read.
    void manifestAtItsCapIsRead()
    {
        Rig rig;
        QByteArray body = manifest("2.4", digestOf(installerA));
        // Fills the body with blanks up to 65536 bytes. They follow the last field, so the version
        // remains readable, and as 2.4 is not newer the check ends with "updates not found" and
        // needs no signature.
        body.append(64 * 1024 - body.size(), ' ');
        rig.server.serve(manifestPath, body);
        QCOMPARE(rig.check(), QStringList({"Starting update check", "updates not found"}));
    }

    // The name test is an exact comparison: a name that merely ends with,
    // begins with or contains the expected one is another host.
    void canonicalNameMustBeExact_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("verified");
        QTest::newRow("the expected name") << "updates.tarnwick.example.org" << true;
        QTest::newRow("ends with it") << "evil-updates.tarnwick.example.org" << false;
        QTest::newRow("ends with it after a dot") << "x.updates.tarnwick.example.org" << false;
        QTest::newRow("begins with it") << "updates.tarnwick.example.org.attacker.example" << false;
        QTest::newRow("contains it") << "mirror-updates.tarnwick.example.org-cdn.example" << false;
        // Host names are usually compared without regard to case and with an optional dot at the
        // end. This comparison is stricter than that, and both forms count as another name.
        QTest::newRow("other case") << "Updates.Tarnwick.Example.Org" << false;
        QTest::newRow("trailing dot") << "updates.tarnwick.example.org." << false;
        QTest::newRow("no name") << "<none>" << false;
    }
    void canonicalNameMustBeExact()
    {
        QFETCH(QString, answer);
        QFETCH(bool, verified);
        Rig rig;
        rig.endpoints.expectedCanonicalName = QStringLiteral("updates.tarnwick.example.org");
        // Changes what the resolver answers and not what is expected, while the requests still go
        // to the test server. An unequal name costs the installation and brings one warning.
        rig.platform.canonicalName = answer.toStdString();
        rig.publish("2.5", installerA, digestOf(installerA));
        const QStringList lines = rig.check();
        QCOMPARE(rig.started().size(), verified ? 1 : 0);
        QCOMPARE(rig.notices.size(), verified ? 0 : 1);
        if (!verified)
            QVERIFY(rig.notices.first().startsWith("warn|"));
        else
            QCOMPARE(lines.last(), QString("Hash ok, starting update"));
    }

    void httpsRedirectsAreFollowed()
    {
        Rig rig;
        // One redirect names a full address and the other only a path, and both have to work. The
        // signature is served beside the original manifest path alone, so it must be asked for
        // there and not next to the mirror's copy.
        rig.server.serve(manifestPath, {302, {}, rig.server.url("/mirror/tarnwick.ver").toUtf8(), 0});
        rig.server.serve("/mirror/tarnwick.ver", manifest("2.5", digestOf(installerA)));
        rig.server.serve(signaturePath,
                         rigKeys().sign(manifest("2.5", digestOf(installerA)), "tarnwick 2.5 tarnwick.ver"));
        rig.server.serve(installerPath, {301, {}, "/mirror/installer.exe", 0});
        rig.server.serve("/mirror/installer.exe", installerA);
        const QStringList lines = rig.check();
        QCOMPARE(lines.last(), QString("Hash ok, starting update"));
        QCOMPARE(rig.started().size(), 1);
    }

    void failuresEndWithOneExceptionLine_data()
    {
        QTest::addColumn<QString>("failure");
        // Shows how far each check came: 1 is the opening line alone, and 4 includes the line with
        // the installer's address. The path of the written file would be the fifth, so the
        // failures with 4 come before a file was finished.
        QTest::addColumn<int>("linesBefore");  // lines the check printed before failing
        QTest::addColumn<QString>("reason");

        QTest::newRow("untrusted certificate") << "untrusted" << 1 << "untrusted";
        QTest::newRow("name not in the certificate") << "wrong name" << 1 << "host name did not match";
        QTest::newRow("server never answers") << "silent" << 1 << "timed out";
        QTest::newRow("manifest missing") << "manifest 404" << 1 << "Not Found";
        QTest::newRow("redirect to http") << "to http" << 1 << "Insecure redirect";
        QTest::newRow("name lookup fails") << "dns fails" << 1 << "cannot resolve";
        QTest::newRow("name lookup hangs") << "dns hangs" << 1 << "DNS lookup timed out";
        QTest::newRow("installer missing") << "installer 404" << 4 << "Not Found";
        QTest::newRow("installer stalls") << "installer stalls" << 4 << "timed out";
        QTest::newRow("installer trickles past the total limit") << "installer trickles" << 4 << "not complete after";
        QTest::newRow("manifest over 64 KiB") << "large manifest" << 1 << "larger than 65536 bytes";
        QTest::newRow("manifest over 64 KiB, length not announced")
            << "large manifest, no length" << 1 << "larger than 65536 bytes";
        QTest::newRow("installer over its cap") << "large installer" << 4 << "larger than 1000 bytes";
        QTest::newRow("installer over its cap, length not announced")
            << "large installer, no length" << 4 << "larger than 1000 bytes";
        QTest::newRow("no temporary folder") << "no temp" << 4 << "temporary folder";
        QTest::newRow("temporary folder unusable") << "temp is a file" << 4 << "cannot create";
    }
    void failuresEndWithOneExceptionLine()
    {
        QFETCH(QString, failure);
        QFETCH(int, linesBefore);
        QFETCH(QString, reason);
        // The server's identity is fixed when it is built, so this failure has to be chosen here.
        // The others start from a release that would install, and then change one thing each.
        Rig rig(failure == "untrusted" ? HttpsTestServer::Identity::Untrusted : HttpsTestServer::Identity::Trusted);
        rig.setFlag(Setting::BypassDomainAuthCheck);  // a lookup failure ends the check all the same
        rig.publish("2.5", installerA, digestOf(installerA));
        // The certificate is issued for "localhost", so the same server reached by its number has
        // a trusted certificate with the wrong name.
        if (failure == "wrong name")
            rig.endpoints.manifestUrl = rig.server.url(manifestPath, "127.0.0.1");
        if (failure == "silent")
            rig.server.setSilent(true);
        if (failure == "manifest 404")
            rig.server.serve(manifestPath, {404, "gone", {}, 0});
        if (failure == "to http") {
            const QString plain = rig.server.url("/mirror/tarnwick.ver").replace("https:", "http:");
            rig.server.serve(manifestPath, {302, {}, plain.toUtf8(), 0});
        }
        if (failure == "dns fails")
            rig.platform.dns = ScriptedDnsPlatform::Dns::Fail;
        if (failure == "dns hangs")
            rig.platform.dns = ScriptedDnsPlatform::Dns::Hang;
        if (failure == "installer 404")
            rig.server.serve(installerPath, {404, "gone", {}, 0});
        // The answer starts only after 6 s, while a stall is given up after 2 s.
        if (failure == "installer stalls")
            rig.server.serve(installerPath, {200, installerA, {}, 6000});
        if (failure == "installer trickles") {
            // A byte every 50 ms never stalls, but would take an hour.
            HttpsTestServer::Answer slow{200, installerA, {}, 0};
            slow.trickleMs = 50;
            rig.server.serve(installerPath, slow);
            // Only the total limit can end this download: a pause of 50 ms is far below the stall
            // limit of 2 s, and 1.5 s allow for about 30 of the 70015 bytes. It is lowered so that
            // the test need not wait for the Rig's 10 s.
            rig.endpoints.installerLimits.total = 1500ms;
        }
        if (failure.startsWith("large manifest")) {
            // One byte over the cap, and otherwise a valid manifest. When the length is not
            // announced, the size can only be found by counting the bytes as they arrive.
            HttpsTestServer::Answer big{200, manifest("2.5", digestOf(installerA)), {}, 0};
            big.body.append(64 * 1024 + 1 - big.body.size(), ' ');
            big.withoutLength = failure.endsWith("no length");
            rig.server.serve(manifestPath, big);
        }
        if (failure.startsWith("large installer")) {
            HttpsTestServer::Answer big{200, installerA, {}, 0};
            big.withoutLength = failure.endsWith("no length");
            rig.server.serve(installerPath, big);
            // The cap is lowered instead of serving half a gigabyte; the installer's 70015 bytes
            // are well over it.
            rig.endpoints.installerLimits.maxBytes = 1000;
        }
        if (failure == "no temp")
            rig.app.tempDir.clear();
        if (failure == "temp is a file") {
            // A file stands where the folder should be, so no folder can be made in it for the
            // download.
            rig.app.tempDir = rig.temp.filePath("not-a-folder");
            QFile blocker(rig.app.tempDir);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }

        const QStringList lines = rig.check();
        QCOMPARE(lines.size(), linesBefore + 1);
        QCOMPARE(lines.first(), QString("Starting update check"));
        QVERIFY2(lines.last().startsWith("Exception: ") && lines.last().contains(reason), qPrintable(lines.last()));
        QVERIFY(rig.started().isEmpty());
        QVERIFY(rig.installerFiles().isEmpty());
        QVERIFY(rig.notices.isEmpty());
        if (failure == "dns hangs") {
            // The abandoned lookup comes back later; its answer is dropped.
            StdoutCapture late;
            // The lookup still uses the platform while it sleeps, so the Rig has to stay until it
            // has returned. An empty capture and no requests then show that the late answer does
            // not set the check going again.
            QVERIFY(waitFor([&] { return rig.platform.lookupReturned.load(); }));
            QVERIFY(late.lines().isEmpty());
            QVERIFY(rig.server.requests().isEmpty());
        }
    }

    void overlappingChecksStartWhatTheyVerified()
    {
        Rig rig;
        rig.setFlag(Setting::EnableSilentUpdates);  // tells the periodic start from the forced one
        rig.serveManifest(manifest("2.5", digestOf(installerA)), "/a.ver");
        rig.serveManifest(manifest("2.6", digestOf(installerB)), "/b.ver");
        // Slow answers, so that both downloads are under way together.
        rig.server.serve("/a.exe", {200, installerA, {}, 400});
        rig.server.serve("/b.exe", {200, installerB, {}, 400});
        // Each check gets its own manifest and installer but the same app, temporary folder and
        // key, so what they could disturb is shared between them.
        UpdateEndpoints a = rig.endpoints, b = rig.endpoints;
        a.manifestUrl = rig.server.url("/a.ver");
        a.installerUrl = rig.server.url("/a.exe");
        b.manifestUrl = rig.server.url("/b.ver");
        b.installerUrl = rig.server.url("/b.exe");

        StdoutCapture out;
        // The workers refer to local objects of this test and are therefore joined before it goes
        // on to the comparisons.
        KillableThread periodic([&] { updateIfPossible(updateCheckUsesOf(rig.app), false, a); });
        KillableThread forced([&] { updateIfPossible(updateCheckUsesOf(rig.app), true, b); });
        periodic.start();
        forced.start();
        QVERIFY(waitFor([&] { return periodic.hasEnded() && forced.hasEnded(); }));
        periodic.join();
        forced.join();
        const QStringList lines = out.lines();

        QCOMPARE(lines.count("Hash ok, starting update"), 2);
        const QStringList started = rig.started();
        QCOMPARE(started.size(), 2);
        QString pathA, pathB;
        for (const QString& call : started) {
            const QStringList words = call.split(' ');
            (words.last() == "/verysilent" ? pathA : pathB) = words.at(1);
        }
        QVERIFY(!pathA.isEmpty() && !pathB.isEmpty() && pathA != pathB);
        QVERIFY(pathA.endsWith(installerName) && pathB.endsWith(installerName));
        // The digests recorded at the moment of the start are used, because the file itself may
        // have been removed by the other check since. They show that neither check started what
        // the other one had downloaded.
        QCOMPARE(rig.platform.startedDigest(pathA), digestOf(installerA));
        QCOMPARE(rig.platform.startedDigest(pathB), digestOf(installerB));
    }

    // A check that begins while another is still writing its download
    // removes only finished downloads, never the one under way.
    void aCheckLeavesADownloadUnderWayAlone()
    {
        Rig rig;
        rig.setFlag(Setting::EnableSilentUpdates);  // tells the periodic start from the forced one
        const qint64 size = 8 * 1024 * 1024;
        HttpsTestServer::Answer halfThenWait;
        halfThenWait.generatedSize = size;
        // The server sends 4 of the 8 MiB and then waits for resume(), which leaves the first
        // download half written for as long as the test needs.
        halfThenWait.pauseAfter = size / 2;
        rig.serveManifest(manifest("2.5", HttpsTestServer::generatedDigest(size)), "/a.ver");
        rig.server.serve("/a.exe", halfThenWait);
        rig.serveManifest(manifest("2.6", digestOf(installerB)), "/b.ver");
        rig.server.serve("/b.exe", installerB);
        UpdateEndpoints a = rig.endpoints, b = rig.endpoints;
        a.manifestUrl = rig.server.url("/a.ver");
        a.installerUrl = rig.server.url("/a.exe");
        a.installerLimits.stall = 60s;  // it waits for the whole other check
        a.installerLimits.total = 120s;
        b.manifestUrl = rig.server.url("/b.ver");
        b.installerUrl = rig.server.url("/b.exe");

        StdoutCapture out;
        KillableThread periodic([&] { updateIfPossible(updateCheckUsesOf(rig.app), false, a); });
        KillableThread forced([&] { updateIfPossible(updateCheckUsesOf(rig.app), true, b); });
        periodic.start();
        // The second check may only begin when the first one's file exists and has content. Begun
        // earlier, it would find no download under way and the test would show nothing.
        QVERIFY(waitFor([&] {
            const QStringList files = rig.installerFiles();
            return files.size() == 1 && QFileInfo(files.first()).size() > 0;
        }));
        forced.start();  // while the first download is half written
        // The second check has to finish completely, with its own clean-up, before the first one
        // is allowed to go on. Resuming sooner would let the two run side by side, as in the test
        // above.
        QVERIFY(waitFor([&] { return forced.hasEnded(); }));
        rig.server.resume();
        QVERIFY(waitFor([&] { return periodic.hasEnded(); }));
        periodic.join();
        forced.join();

        const QStringList lines = out.lines();
        QVERIFY2(lines.filter(QRegularExpression("^Exception: ")).isEmpty(), qPrintable(lines.join('\n')));
        QCOMPARE(lines.count("Hash ok, starting update"), 2);
        const QStringList started = rig.started();
        QCOMPARE(started.size(), 2);
        for (const QString& call : started) {
            const QStringList words = call.split(' ');
            const bool periodicStart = words.last() == "/verysilent";
            QCOMPARE(rig.platform.startedDigest(words.at(1)),
                     periodicStart ? HttpsTestServer::generatedDigest(size) : digestOf(installerB));
        }
    }

    // Each download replaces the earlier ones, also those whose installer
    // was started: an installer that does not change the version must not
    // pile up a copy per check.
    void onlyTheNewestDownloadStays()
    {
        Rig rig;
        rig.publish("2.5", installerA, digestOf(installerA));
        // The first installer is started and its file stays until the next check, which removes it
        // when it downloads its own. Two starts, but one file, are therefore left at the end.
        rig.check();
        rig.publish("2.6", installerB, digestOf(installerB));
        rig.check();
        const QStringList started = rig.started();
        QCOMPARE(started.size(), 2);
        const QStringList files = rig.installerFiles();
        QCOMPARE(files.size(), 1);
        QCOMPARE(contentOf(files.first()), installerB);
        QCOMPARE(started.last(), "startProgram " + QDir::toNativeSeparators(files.first()) + " /silent");
        // Nothing else is left in the temporary directory either.
        QCOMPARE(QDir(rig.temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
    }

    // The installer is held open from its digest until it has started, and
    // the digest is of what lies on disk then, not of the download in memory.
    void installerIsHeldFromDigestToStart_data()
    {
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<bool>("startFails");
        QTest::newRow("started") << false << false;
        QTest::newRow("swapped before the digest") << true << false;
        QTest::newRow("start fails") << false << true;
    }
    void installerIsHeldFromDigestToStart()
    {
        QFETCH(bool, swapped);
        QFETCH(bool, startFails);
        Rig rig;
        rig.publish("2.5", installerA, digestOf(installerA));
        rig.platform.setStartFails(startFails);
        if (swapped) {
            // Called just before the file is held, which is after the download was written and
            // before its digest is read. The content put in here no longer fits the announced
            // digest, and the check has to notice it.
            rig.platform.setBeforeHold([](const std::string& path) {
                QFile file(QString::fromStdString(path));
                if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    file.write("not the verified installer");
            });
        }
        const QStringList lines = rig.check();
        // Where it was written (a rejected one's folder is renamed afterwards).
        std::vector<std::string> fileCalls;
        // Keeps the calls that name the installer, in the order they were made. The first one is
        // the hold, and what follows its first blank is the path.
        for (const std::string& call : rig.platform.calls()) {
            if (call.find(installerName.toStdString()) != std::string::npos)
                fileCalls.push_back(call);
        }
        QVERIFY(!fileCalls.empty());
        const std::string path = fileCalls.front().substr(fileCalls.front().find(' ') + 1);
        const std::string native = QDir::toNativeSeparators(QString::fromStdString(path)).toStdString();
        // The file is held before its digest is read and let go only after the start, so its
        // content cannot change between the two. With a wrong digest the start is missing, but the
        // release must still come; a start that fails is recorded and released as well.
        std::vector<std::string> expected{"holdFile " + path, "readHeldFile " + path};
        if (!swapped)
            expected.push_back("startProgram " + native + " /silent");
        expected.push_back("releaseFile " + path);
        QCOMPARE(fileCalls, expected);
        QCOMPARE(lines.contains("Hash not ok"), swapped);
        QCOMPARE(lines.contains(QString::fromStdString("Cannot start the installer " + native)), startFails);
    }

    // The installer goes from the network into its file piece by piece and
    // its digest is read back the same way, so memory stays small whatever
    // its size (the size can be raised for a measurement).
    void largeInstallerIsNeverHeldWhole()
    {
        const qint64 megabytes = qEnvironmentVariableIsSet("TARNWICK_TEST_DOWNLOAD_MB")
                                     ? qEnvironmentVariableIntValue("TARNWICK_TEST_DOWNLOAD_MB")
                                     : 32;
        const qint64 size = megabytes * 1024 * 1024;
        Rig rig;
        HttpsTestServer::Answer large;
        // The server makes the bytes while sending, so the installer does not lie in this
        // process's memory and the measurement sees the check's own use.
        large.generatedSize = size;
        rig.serveManifest(manifest("2.5", HttpsTestServer::generatedDigest(size)));
        rig.server.serve(installerPath, large);
        rig.endpoints.installerLimits.stall = 60s;
        rig.endpoints.installerLimits.total = 600s;

        QStringList lines;
        const qint64 growth = peakMemoryGrowth([&] { lines = rig.check(false, 600000); });
        // A result of -1 means that memory could not be measured here, which must not pass as a
        // small growth.
        QVERIFY(growth >= 0);
        qInfo("peak memory growth during a check of %lld MiB: %lld KiB", megabytes, growth / 1024);
        QCOMPARE(lines.last(), QString("Hash ok, starting update"));
        const QStringList files = rig.installerFiles();
        QCOMPARE(files.size(), 1);
        QCOMPARE(QFileInfo(files.first()).size(), size);
        // Half of the default 32 MiB, so a check that held the installer whole would go over it.
        // The limit stays the same for larger sizes.
        QVERIFY2(growth < 16 * 1024 * 1024, qPrintable(QString::number(growth)));
    }

    // A small compressed body can stand for a huge one. The manifest is
    // asked for as it is, and its cap counts the bytes that arrive, so a
    // server that compresses all the same never makes the check unpack it.
    void compressedManifestIsNeverUnpacked()
    {
        Rig rig;
        // 50 MiB of blanks shrink to less than the manifest's cap. This copy is made before the
        // measurement starts, so it belongs to the starting value and does not count as growth.
        const QByteArray unpacked = manifest("2.5", digestOf(installerA)) + QByteArray(50 * 1024 * 1024, ' ');
        HttpsTestServer::Answer answer;
        // qCompress puts four bytes with the original length in front, which are no part of the
        // stream and are cut off.
        answer.body = qCompress(unpacked, 9).mid(4);  // a zlib stream, as "deflate" is sent
        answer.withoutLength = true;
        answer.contentEncoding = "deflate";
        QVERIFY(answer.body.size() < 64 * 1024);
        rig.server.serve(manifestPath, answer);
        QStringList lines;
        const qint64 growth = peakMemoryGrowth([&] { lines = rig.check(); });
        QVERIFY2(growth < 8 * 1024 * 1024, qPrintable(QString::number(growth)));
        // The opening line and the failure: the compressed bytes are read as they are and make no
        // valid manifest. No second request follows.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.last().startsWith("Exception: "), qPrintable(lines.last()));
        QCOMPARE(rig.server.requests(), QStringList({manifestPath}));
    }

    void rejectedDownloadStaysUntilTheNextOne()
    {
        Rig rig;
        // The server offers one installer and the manifest announces the digest of the other, so
        // the check writes the file, rejects it and keeps it.
        rig.publish("2.5", installerB, digestOf(installerA));
        rig.check();
        QVERIFY(rig.started().isEmpty());
        QCOMPARE(rig.installerFiles().size(), 1);
        QCOMPARE(contentOf(rig.installerFiles().first()), installerB);

        rig.publish("2.5", installerA, digestOf(installerA));
        rig.check();
        const QStringList files = rig.installerFiles();
        QCOMPARE(files.size(), 1);  // the rejected one is gone, the started one stays
        QCOMPARE(contentOf(files.first()), installerA);
        QCOMPARE(rig.started(), QStringList({"startProgram " + QDir::toNativeSeparators(files.first()) + " /silent"}));
    }

    void endOfProgramWaitsForAForcedCheck()
    {
        Rig rig;
        rig.setFlag(Setting::DisableAutoCheckForUpdates);
        rig.serveManifest(manifest("2.5", digestOf(installerA)));
        // The half second before the answer makes sure that the download is still under way when
        // the wait begins on the line after the start. The setting that switches checks off does
        // not stop this one, as it is forced.
        rig.server.serve(installerPath, {200, installerA, {}, 500});
        StdoutCapture out;
        rig.app.startNonDaemon([&rig] { updateIfPossible(updateCheckUsesOf(rig.app), true, rig.endpoints); });
        rig.app.waitForNonDaemons();  // the server runs on its own thread, so this cannot block it
        QCOMPARE(rig.started().size(), 1);
        QCOMPARE(out.lines().last(), QString("Hash ok, starting update"));
    }

    // The installer's exit code is looked at: an error is a failed update,
    // one line, and the user is offered the release page (the question that
    // updateWarningSignal brings up).
    void installerThatFailsIsReported_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::newRow("success") << 0;
        QTest::newRow("error 2") << 2;
        QTest::newRow("error 1223") << 1223;
    }
    void installerThatFailsIsReported()
    {
        QFETCH(int, exitCode);
        Rig rig;
        rig.platform.setProgramExit(exitCode);
        rig.publish("2.5", installerA, digestOf(installerA));
        // The check waits for the installer's end, so its exit code is known before these lines
        // are complete. Up to the start they are the same for each code; an error adds one line
        // and one notice, and leaves the file in place.
        const QStringList lines = rig.check();
        const QStringList files = rig.installerFiles();
        QCOMPARE(files.size(), 1);
        const QString path = QDir::toNativeSeparators(files.first());
        QStringList expected =
            installLines(rig, path) + QStringList({"Hash:  " + digestOf(installerA), "Hash ok, starting update"});
        if (exitCode != 0)
            expected << QString("Exception: the installer ended with exit code %1").arg(exitCode);
        QCOMPARE(lines, expected);
        QVERIFY(rig.platform.countCalls("exited " + std::to_string(exitCode)) == 1);
        if (exitCode == 0) {
            QVERIFY(rig.notices.isEmpty());
            return;
        }
        QCOMPARE(rig.notices,
                 QStringList({QString("warn|Update failed|Tarnwick Version 2.5 could not be installed: the installer "
                                      "ended with error %1. Please download the latest version from Tarnwick's "
                                      "homepage.\n\nDo you want to open the download page?")
                                  .arg(exitCode)}));
    }

    // A stop request ends the wait for the installer at once; the check
    // then ends silently and the installer runs on.
    void stopEndsTheWaitForTheInstaller()
    {
        Rig rig;
        rig.platform.setProgramExit(std::nullopt);  // runs until the wait is cut short
        rig.publish("2.5", installerA, digestOf(installerA));
        StdoutCapture out;
        KillableThread worker([&rig] { updateIfPossible(updateCheckUsesOf(rig.app), false, rig.endpoints); });
        worker.start();
        // The stop must come while the check is waiting for the installer. Sent earlier it would
        // end the check at another point and the wait would never be interrupted.
        QVERIFY(waitFor([&] { return rig.platform.countCalls("waitForExit") == 1; }));
        worker.kill();
        const bool ended = waitFor([&] { return worker.hasEnded(); });
        if (!ended)
            rig.platform.endPrograms(0);  // let the worker go, so the test can fail rather than hang
        // The join stands before the QVERIFY, which leaves the test when it fails and would
        // otherwise go while the worker still used the Rig.
        worker.join();
        QVERIFY(ended);
        QCOMPARE(rig.platform.countCalls("wait interrupted"), 1);
        QCOMPARE(out.lines().last(), QString("Hash ok, starting update"));
        QVERIFY(rig.notices.isEmpty());
    }

    // A successful installer ends this copy (through the instance markers)
    // while a forced check still waits for it, and may itself wait for this
    // copy to go: the orderly end waits for the forced check only until its
    // installer has started, then cuts its wait short.
    void orderlyEndDoesNotWaitForTheInstallersEnd()
    {
        Rig rig;
        rig.platform.setProgramExit(std::nullopt);
        rig.serveManifest(manifest("2.5", digestOf(installerA)));
        rig.server.serve(installerPath, {200, installerA, {}, 300});  // still downloading at the end
        StdoutCapture out;
        rig.app.startNonDaemon([&rig] { updateIfPossible(updateCheckUsesOf(rig.app), true, rig.endpoints); });
        std::atomic<bool> ended{false};
        // The orderly end blocks, so it runs on a thread of its own and this one can limit the
        // wait. The flag is atomic as it passes between the two.
        std::thread end([&] {
            rig.app.waitForNonDaemons();
            ended = true;
        });
        const bool endedInTime = waitFor([&] { return ended.load(); });
        if (!endedInTime)
            rig.platform.endPrograms(0);
        // Joined before anything can leave the test: destroying a thread that is still joinable
        // ends the whole process. Ending the program by hand above makes sure that the join
        // returns.
        end.join();
        QVERIFY(endedInTime);
        QCOMPARE(rig.started().size(), 1);  // the download and the start were waited for
        QCOMPARE(rig.platform.countCalls("wait interrupted"), 1);
        QCOMPARE(out.lines().last(), QString("Hash ok, starting update"));
    }

    // Each forced check is a worker of its own; the ended ones are let go
    // when the next one starts, not kept until the program ends.
    void endedForcedChecksAreNotKept()
    {
        Rig rig;
        // The announced version is the program's own, so each check ends after the manifest and
        // the four rounds stay short.
        rig.publish("2.4", installerA, digestOf(installerA));
        StdoutCapture out;
        for (int click = 0; click < 4; ++click) {
            rig.app.startNonDaemon([&rig] { updateIfPossible(updateCheckUsesOf(rig.app), true, rig.endpoints); });
            rig.app.waitForNonDaemons();  // over before the next click
        }
        QCOMPARE(out.lines().count("updates not found"), 4);
        // Starting a fifth worker, which does nothing, is what lets the four ended ones go. One is
        // left, the new one itself, whether it has ended or not.
        rig.app.startNonDaemon([] {});
        QCOMPARE(rig.app.nonDaemonsKept(), std::size_t(1));
        rig.app.waitForNonDaemons();
    }

    void stoppedCheckEndsSilently()
    {
        Rig rig;
        rig.serveManifest(manifest("2.5", digestOf(installerA)));
        rig.server.serve(installerPath, {200, installerA, {}, 800});
        StdoutCapture out;
        KillableThread worker([&rig] { updateIfPossible(updateCheckUsesOf(rig.app), false, rig.endpoints); });
        worker.start();
        // The third request is the installer's, after manifest and signature. Its answer is held
        // back for 0.8 s, so the stop arrives while the download is still running.
        QVERIFY(waitFor([&] { return rig.server.requests().size() == 3; }));
        worker.kill();  // during the download, which is completed but not used
        QVERIFY(waitFor([&] { return worker.hasEnded(); }));
        worker.join();
        // The last line is the address printed before the download. The path, the digest and any
        // "Exception: " line are missing, so a stop is not reported as a failure.
        QCOMPARE(out.lines(),
                 QStringList({"Starting update check", "Updates found!", "Signature ok", rig.endpoints.installerUrl}));
        QVERIFY(rig.started().isEmpty());
        QVERIFY(rig.installerFiles().isEmpty());
    }
};

// No windows are needed: notices are only recorded from their signals. The core application gives
// the event loop that delivers them.
QTEST_GUILESS_MAIN(UpdateTest)
#include "tst_update.moc"
