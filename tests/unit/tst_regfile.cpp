// SPDX-License-Identifier: MIT
// The .reg export reader of the Linux build and the registry source that
// serves it (or the desktop locale) to the program.
#include "platform/x11/DesktopAppearance.h"
#include "platform/x11/RegFile.h"
#include "platform/x11/RegistrySource.h"

#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using tarnwick::RegistryBytes;
using tarnwick::RegistryEnumResult;
using tarnwick::RegistryValue;
using tarnwick::x11::AppearanceSources;
using tarnwick::x11::RegFile;
using tarnwick::x11::RegistrySource;
using Values = std::vector<RegistryValue>;

// QTest columns and QFETCH carry their cells as QVariant, so the vector type has to be known to
// the meta-type system. The macro must stand at global scope and before the first
// addColumn<Values>.
Q_DECLARE_METATYPE(Values)

namespace {

// This system's own words for a missing key and the end of a key's values,
// not the texts Windows would print.
const QString notFound = QString::fromLocal8Bit(std::strerror(ENOENT));
// Stands for a normal end of the list: enumerateAll passes on the failure text only for
// NoMoreItems, so a comparison with this string also proves how the list ended.
const QString noMoreData = QString::fromLocal8Bit(std::strerror(ENODATA));

// TARNWICK_FIXTURES has to be a quoted string literal, because it is joined to "/" by literal
// concatenation at compile time.
QString fixture(const char* name)
{
    return QStringLiteral(TARNWICK_FIXTURES "/") + QLatin1String(name);
}

// The three makers num, text and bytes each hand over the exact alternative of the data variant,
// so the expected values hold the same type as the parsed ones and describe() labels both alike.
RegistryValue num(const char* name, std::uint64_t n)
{
    return {name, n};
}
RegistryValue text(const char* name, const char* utf8)
{
    return {name, std::string(utf8)};
}
RegistryValue bytes(const char* name, RegistryBytes b)
{
    return {name, std::move(b)};
}

// One readable line per value, so that a mismatch shows what differs.
QStringList describe(const Values& values)
{
    // The position in the list is part of the comparison: two value lists with the same entries in
    // another order give different descriptions and fail.
    QStringList out;
    for (const RegistryValue& v : values) {
        QString data;
        // Numbers and strings are probed with get_if; whatever remains is taken to be
        // RegistryBytes. If the variant gains another alternative, the std::get in the last branch
        // would throw std::bad_variant_access, so a branch is needed here for it.
        if (const auto* n = std::get_if<std::uint64_t>(&v.data))
            data = QStringLiteral("number %1").arg(*n);
        else if (const auto* s = std::get_if<std::string>(&v.data))
            data = QStringLiteral("text \"%1\"").arg(QString::fromStdString(*s));
        else
            data = QStringLiteral("bytes %1")
                       .arg(QString::fromLatin1(
                           QByteArray(reinterpret_cast<const char*>(std::get<RegistryBytes>(v.data).data()),
                                      static_cast<int>(std::get<RegistryBytes>(v.data).size()))
                               .toHex(' ')));
        // Joined with + and not put through another arg(), so that a value name or text holding
        // something like %1 is shown as it is and not taken for a place marker.
        out << QString::fromStdString(v.name) + QStringLiteral(" = ") + data;
    }
    return out;
}

// Every value of an open key, by index until the end of the list.
Values enumerateAll(tarnwick::RegistryKey& key, std::string* endFailure = nullptr)
{
    Values values;
    // The bound keeps a key that never reports its end from hanging the test. When it is reached,
    // endFailure stays untouched, so a caller that starts with an empty string and expects
    // noMoreData fails.
    for (std::uint32_t i = 0; i < 100; ++i) {
        RegistryEnumResult r = key.enumValue(i);
        if (r.status != RegistryEnumResult::Status::Ok) {
            // An error other than the end of the list is reported as "failed", so it cannot pass
            // for a normal end in the callers' comparison.
            if (endFailure)
                *endFailure = r.status == RegistryEnumResult::Status::NoMoreItems ? r.failure : "failed";
            break;
        }
        values.push_back(r.value);
    }
    return values;
}

// What `action` writes to standard output.
QByteArray captureStdout(const std::function<void()>& action)
{
    // Text still in the stdio buffer belongs to the real output. Without this flush it would be
    // written after the switch and show up in the captured bytes.
    std::fflush(stdout);
    std::FILE* sink = std::tmpfile();
    // Descriptor 1 itself is redirected, not just the FILE, so output is caught whichever way it
    // is written. The duplicate keeps the real standard output open until it is put back.
    const int saved = ::dup(1);
    ::dup2(::fileno(sink), 1);
    action();
    // Must come before descriptor 1 is restored: output the action left in the stdio buffer would
    // otherwise reach the real standard output and be missing from the result.
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    // Descriptor 1 shared its file offset with the sink, so after the action the position is at
    // the end of the written text. Reading without going back would give nothing.
    std::rewind(sink);
    QByteArray out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, sink)) > 0)
        out.append(buffer, static_cast<int>(n));
    std::fclose(sink);
    return out;
}

// Replaces the file in one step, as an editor that saves safely does.
void writeAtomically(const QString& path, const QByteArray& content)
{
    // The new file lies beside the old one, hence on the same file system, which rename() needs to
    // swap the two in a single step.
    QFile tmp(path + QStringLiteral(".new"));
    // In a helper, a failing QVERIFY returns from the helper alone. The calling test is marked as
    // failed but runs on.
    QVERIFY(tmp.open(QIODevice::WriteOnly));
    tmp.write(content);
    // Closing writes out what QFile still buffers. Renaming earlier could show readers an
    // incomplete file under the final name.
    tmp.close();
    // std::rename replaces an existing target, whereas QFile::rename refuses to when the new name
    // is taken.
    QVERIFY(std::rename(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(path).constData()) == 0);
}

// Unlike writeAtomically, this keeps the same file and empties it first, so a reader at the same
// time could meet a partial text. It suits tests in which nothing else reads meanwhile. The
// destructor of QFile flushes and closes.
void writeInPlace(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray themeFile(int light)
{
    return QByteArrayLiteral(
               "Windows Registry Editor Version 5.00\r\n\r\n"
               "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize]\r\n"
               "\"SystemUsesLightTheme\"=dword:0000000") +
           QByteArray::number(light) + "\r\n";
}

// Paths passed to open() and values() are relative to HKEY_CURRENT_USER and leave that name out;
// an empty path means the root itself.
const char* const personalize = "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The value of SystemUsesLightTheme as the source serves it, -1 when absent.
long long lightTheme(RegistrySource& source)
{
    // The key is opened anew on each call. A key already open keeps its old values, so reusing one
    // would hide a change of the file.
    tarnwick::RegistryOpenResult opened = source.open(personalize);
    if (!opened.key)
        return -1;
    // Index 0 is enough because themeFile writes a single value. The result is kept in a named
    // variable since n points into it.
    const RegistryEnumResult r = opened.key->enumValue(0);
    const auto* n = std::get_if<std::uint64_t>(&r.value.data);
    // A value that is not a number also gives -1, which cannot be mistaken for the 0 and 1 the
    // theme files hold.
    return r.status == RegistryEnumResult::Status::Ok && n ? static_cast<long long>(*n) : -1;
}

}  // namespace

// QtTest runs the private slots in order of declaration; a slot ending in _data fills the table
// for the slot of the same name. The source under test is steered through environment variables of
// the whole process, so each test sets what it needs and init and cleanup bracket it.
class TestRegFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parsesFixtures_data();
    void parsesFixtures();
    void absentKeys_data();
    void absentKeys();
    void malformedFiles_data();
    void malformedFiles();
    void damagedFilesNeverCrash();

    void sourceServesFileKeys();
    void sourceReportsMalformedFileOnce();
    void sourceRereadsChangedFile();
    void sourceIsSafeAcrossThreads();
    void sourceWithoutFileServesDesktopLocale();
    void sourceWithoutFileAnswersEveryValueRead_data();
    void sourceWithoutFileAnswersEveryValueRead();
    void fileOverridesTheDesktop();

private:
    QByteArray savedRegistryFile_, savedLcAll_;
    // One folder serves the whole run and is removed with the object. Files outlive the test that
    // made them, so each test uses names of its own, such as changing.reg and threads.reg.
    QTemporaryDir dir_;
};

// Runs before every test function and, for those with a table, before every row.
void TestRegFile::init()
{
    savedRegistryFile_ = qgetenv("TARNWICK_REGISTRY_FILE");
    savedLcAll_ = qgetenv("LC_ALL");
}

// Restoring belongs here and not at the end of the tests, because a failed check returns from its
// test early, while QtTest still calls cleanup.
void TestRegFile::cleanup()
{
    qputenv("TARNWICK_REGISTRY_FILE", savedRegistryFile_);
    qputenv("LC_ALL", savedLcAll_);
}

void TestRegFile::parsesFixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Values>("expected");

    // The value with the empty name is the key's default value. Its place as the fifth entry
    // matters to sourceServesFileKeys too, which reads index 4 of the same key.
    const Values international{text("LocaleName", "de-DE"), text("sShortDate", "dd.MM.yyyy"),
                               text("sShortTime", "HH:mm 'Uhr'"), text("Quoted", "a \"quoted\" C:\\path\\"),
                               text("", "the default")};
    QTest::newRow("5.00 UTF-8: strings, escapes, default value")
        << fixture("regfile-v5-utf8.reg") << "Control Panel\\International" << international;
    QTest::newRow("key lookup ignores case")
        << fixture("regfile-v5-utf8.reg") << "CONTROL PANEL\\international" << international;
    // "Binary" and "binary" are both expected: value names are told apart by case, although key
    // names are not. Only an exact repeat replaces the earlier value, and it keeps the earlier
    // position. "Later" shows that a dword is unsigned: 0xffffffff stays 4294967295 and does not
    // become -1.
    QTest::newRow("every value form; second section merged, same name replaced in place")
        << fixture("regfile-v5-utf8.reg") << "Software\\Forms"
        << Values{num("Dword", 123),
                  bytes("Binary", {0xaa}),
                  num("Qword", 0x0807060504030201ULL),
                  text("Expand", "%TEMP%\\\xC3\x84"),
                  bytes("None", {}),
                  bytes("Multi", {0x61, 0, 0, 0, 0x62, 0, 0, 0, 0, 0}),
                  num("DwordAsHex", 42),
                  bytes("Other", {0, 0, 0, 0x2a}),
                  text("Empty", ""),
                  num("Later", 0xffffffffULL),
                  bytes("binary", {0xbb})};
    QTest::newRow("HKCU abbreviation, hex list over three lines")
        << fixture("regfile-v5-utf8.reg") << "software\\microsoft\\windows\\currentversion\\explorer\\STUCKRECTS3"
        << Values{bytes("Settings", {0x30, 0x00, 0x00, 0x00, 0xfe, 0xff, 0xff, 0xff, 0x7b, 0xf4, 0x00, 0x00,
                                     0x01, 0x00, 0x00, 0x00, 0x54, 0x00, 0x00, 0x00, 0x30, 0x00, 0x00, 0x00,
                                     0x00, 0x00, 0x00, 0x00, 0x08, 0x04, 0x00, 0x00, 0x80, 0x07, 0x00, 0x00,
                                     0x38, 0x04, 0x00, 0x00, 0x60, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00})};
    // A key line creates the keys above it as well. Such a key has a list without entries, which
    // the QVERIFY in parsesFixtures distinguishes from a missing key, for which values() gives
    // null.
    QTest::newRow("a parent key exists, empty")
        << fixture("regfile-v5-utf8.reg") << "Software\\Microsoft\\Windows" << Values{};
    QTest::newRow("HKEY_CURRENT_USER itself exists") << fixture("regfile-v5-utf8.reg") << "" << Values{};
    QTest::newRow("UTF-16LE with BOM, CRLF: numbers")
        << fixture("regfile-v5-utf16.reg") << personalize
        << Values{num("SystemUsesLightTheme", 0), num("AppsUseLightTheme", 1)};
    QTest::newRow("UTF-16LE with BOM, CRLF: non-ASCII text, UTF-16 expand string")
        << fixture("regfile-v5-utf16.reg") << "Control Panel\\International"
        << Values{text("LocaleName", "fr-FR"), text("sCity", "Z\xC3\xBCrich \xF0\x9F\x98\x80"),
                  text("Expand", "%USER%\xF0\x9F\x98\x80")};
    QTest::newRow("REGEDIT4, CRLF: 8-bit expand string, short dword")
        << fixture("regfile-regedit4.reg") << "Software\\Old"
        << Values{text("Text", "plain"), text("Expand", "%TEMP%"), num("Number", 16)};
    // 511 times "K\" and a last "K" make 512 names, so the limit is inclusive; malformedFiles has
    // the file with 513 levels that is refused.
    QTest::newRow("the deepest key the registry allows, 512 levels")
        << fixture("regfile-deep-512.reg") << QStringLiteral("K\\").repeated(511) + "K" << Values{num("Depth", 512)};
    // The expected name is written as two literals because a hex escape takes in every hex digit
    // that follows: joined together, the c of "code" would become part of \xAF.
    QTest::newRow("UTF-8 with BOM, CRLF continuation")
        << fixture("regfile-utf8-bom.reg") << "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Accent"
        << Values{bytes("AccentPalette", {0xe9, 0xd8, 0xf1, 0x00, 0xcb, 0xb7, 0xde, 0x00, 0x96, 0x7d, 0xbd,
                                          0x00, 0x82, 0x67, 0xb0, 0x00, 0x67, 0x4e, 0x97, 0x00, 0x48, 0x34,
                                          0x73, 0x00, 0x23, 0x13, 0x4b, 0x00, 0x88, 0x17, 0x98, 0x00}),
                  text("Name", "\xC3\x9Cn\xC3\xAF"
                               "code")};
}

void TestRegFile::parsesFixtures()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(Values, expected);

    const RegFile parsed = RegFile::load(file.toStdString());
    // Checked before the lookup so that a refused file shows its diagnostic instead of just a
    // missing key.
    QVERIFY2(parsed.isValid(), parsed.diagnostic().c_str());
    const Values* values = parsed.values(key.toStdString());
    QVERIFY(values);
    QCOMPARE(describe(*values), describe(expected));
}

void TestRegFile::absentKeys_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    // A section under another root is passed over and does not make the file invalid: absentKeys
    // requires the same file to load.
    QTest::newRow("key under HKEY_LOCAL_MACHINE") << fixture("regfile-v5-utf8.reg") << "Software\\Skipped";
    QTest::newRow("deletion section") << fixture("regfile-v5-utf8.reg") << "Software\\Deleted";
    // Together with the next row this fixes that a path must match whole names: "Software\Forms"
    // exists, but neither a shortened last name nor an invented child may find it.
    QTest::newRow("prefix of a key name") << fixture("regfile-v5-utf8.reg") << "Software\\Form";
    QTest::newRow("child of a key") << fixture("regfile-v5-utf8.reg") << "Software\\Forms\\Sub";
    QTest::newRow("key of another file") << fixture("regfile-regedit4.reg") << "Software\\Forms";
}

void TestRegFile::absentKeys()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    const RegFile parsed = RegFile::load(file.toStdString());
    QVERIFY2(parsed.isValid(), parsed.diagnostic().c_str());
    // Rules out the trivial reason for a missing key, namely that nothing was read from the file
    // at all.
    QVERIFY(parsed.keyCount() > 0);
    QVERIFY(!parsed.values(key.toStdString()));
}

void TestRegFile::malformedFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");  // 0: the file cannot be read at all
    QTest::addColumn<QString>("reason");
    // One file for every way the reader refuses a file, each with the
    // reason it gives, so that a file refused for another reason than the
    // one it shows still fails its row.
    QTest::newRow("unknown header") << fixture("regfile-bad-header.reg") << 1 << "not a registry export";
    QTest::newRow("key line without ']'")
        << fixture("regfile-bad-key-bracket.reg") << 4 << "key line without a closing ']'";
    QTest::newRow("key 513 levels deep") << fixture("regfile-bad-depth.reg") << 6 << "key more than 512 levels deep";
    QTest::newRow("value name without quotes")
        << fixture("regfile-bad-unquoted-name.reg") << 5 << "unexpected text (neither a key, a value nor a comment)";
    QTest::newRow("value outside any key") << fixture("regfile-bad-outside.reg") << 3 << "value outside any key";
    QTest::newRow("value name never closed") << fixture("regfile-bad-name.reg") << 6 << "unterminated value name";
    QTest::newRow("\"a\":\"b\", no '='") << fixture("regfile-bad-colon.reg") << 5
                                         << "expected '=' after the value name";
    QTest::newRow("unterminated string") << fixture("regfile-bad-string.reg") << 5 << "unterminated string";
    QTest::newRow("text after a quoted value")
        << fixture("regfile-bad-after-string.reg") << 5 << "unexpected text after the string";
    QTest::newRow("dword of nine digits") << fixture("regfile-bad-dword.reg") << 5 << "bad dword value";
    QTest::newRow("dword without digits") << fixture("regfile-bad-dword-empty.reg") << 5 << "bad dword value";
    QTest::newRow("bare number") << fixture("regfile-bad-kind.reg") << 5 << "unknown kind of value";
    QTest::newRow("hex type not a number") << fixture("regfile-bad-hex-type.reg") << 5 << "bad hex value type";
    QTest::newRow("hex type without ')'") << fixture("regfile-bad-hex-type-open.reg") << 5 << "bad hex value type";
    QTest::newRow("hex without ':'") << fixture("regfile-bad-hex-colon.reg") << 5 << "expected ':' after hex";
    QTest::newRow("bad hex on a continuation line") << fixture("regfile-bad-hex.reg") << 6 << "bad hex data";
    QTest::newRow("empty byte between commas") << fixture("regfile-bad-hex-gap.reg") << 5 << "bad hex data";
    QTest::newRow("byte of three digits") << fixture("regfile-bad-hex-byte.reg") << 5 << "bad hex data";
    // Just the start of the message is given, and malformedFiles looks for it with contains(), so
    // further text after it does not matter.
    QTest::newRow("no such file") << fixture("regfile-does-not-exist.reg") << 0 << "cannot be read";
    // Never opened for reading as it is: a pipe would block, a device or a
    // huge file would be read without end.
    QTest::newRow("a folder") << QStringLiteral(TARNWICK_FIXTURES) << 0 << "cannot be read: not a regular file";
    QTest::newRow("a device") << "/dev/zero" << 0 << "cannot be read: not a regular file";
    const QString pipe = dir_.filePath("pipe.reg");
    // mkfifo fails with EEXIST when the name is taken, so a leftover has to go first.
    QFile::remove(pipe);
    QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    QTest::newRow("a pipe") << pipe << 0 << "cannot be read: not a regular file";
    const QString huge = dir_.filePath("huge.reg");
    QFile hugeFile(huge);
    // One byte over the limit is the smallest size to be refused. resize() sets the length without
    // writing the content. The row's text spells the limit out as 16777216, so it has to change
    // along with maxFileBytes.
    QVERIFY(hugeFile.open(QIODevice::WriteOnly) && hugeFile.resize(RegFile::maxFileBytes + 1));  // sparse
    QTest::newRow("too large") << huge << 0 << "cannot be read: larger than 16777216 bytes";
}

void TestRegFile::malformedFiles()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QString, reason);

    const RegFile parsed = RegFile::load(file.toStdString());
    QVERIFY(!parsed.isValid());
    // One bad line discards the whole file: keys that were read correctly above it must not remain
    // either.
    QCOMPARE(parsed.keyCount(), std::size_t(0));
    QVERIFY(!parsed.values("Software\\Forms"));
    const QString diagnostic = QString::fromStdString(parsed.diagnostic());
    QVERIFY2(diagnostic.contains(file), qPrintable(diagnostic));
    QVERIFY2(!diagnostic.contains(QLatin1Char('\n')), qPrintable(diagnostic));
    const QString where = line > 0 ? QStringLiteral(" line %1: ").arg(line) : QStringLiteral("\" ");
    QVERIFY2(diagnostic.contains(where + reason), qPrintable(diagnostic));
}

// Truncated and garbled copies of valid files: each parses to its keys or
// to no keys with one diagnostic line, and never brings the process down.
void TestRegFile::damagedFilesNeverCrash()
{
    // The seed is fixed and the standard defines the sequence of mt19937, so each run tries the
    // same variants and a failure can be repeated.
    std::mt19937 random(20240601);
    // Mostly characters with a meaning in the format, since random letters would seldom leave a
    // string or a list. The last four are the two bytes of a UTF-16 byte order mark and high bytes
    // of surrogates, for the decoding of the UTF-16 fixture.
    const char garbage[] = {'"', '\\', '\n', '\r', '[',  ']',    ',',    '=',    ':',   '(',
                            ')', '-',  '@',  'x',  '\0', '\xFF', '\xFE', '\xD8', '\xDC'};
    int rejected = 0;
    for (const char* name : {"regfile-v5-utf8.reg", "regfile-v5-utf16.reg", "regfile-utf8-bom.reg"}) {
        QFile f(fixture(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray original = f.readAll();
        std::vector<QByteArray> variants;
        // Cuts at every length from 0 to one byte short of the whole, so a file ends once inside
        // each token, and UTF-16 text also ends in the middle of a unit.
        for (int length = 0; length < original.size(); ++length)
            variants.push_back(original.left(length));
        for (int n = 0; n < 400; ++n) {
            QByteArray v = original;
            const int edits = 1 + static_cast<int>(random() % 4);
            for (int e = 0; e < edits; ++e) {
                // The size is taken afresh for each edit because removals shorten the copy. It
                // must not be zero here; up to three earlier edits take away at most 24 bytes, far
                // less than a useful fixture holds.
                const int at = static_cast<int>(random() % static_cast<unsigned>(v.size()));
                // About one edit in three removes 1 to 8 bytes. An odd number shifts all that
                // follows in UTF-16 text by half a unit, which replacing a byte cannot do.
                if (random() % 3 == 0)
                    v.remove(at, 1 + static_cast<int>(random() % 8));
                else
                    v[at] = garbage[random() % sizeof garbage];
            }
            variants.push_back(v);
        }
        for (const QByteArray& v : variants) {
            // The length is passed explicitly, because the variants contain zero bytes and a plain
            // C string would end at the first one.
            const RegFile parsed =
                RegFile::parse(std::string_view(v.constData(), static_cast<std::size_t>(v.size())), "damaged.reg");
            // A variant may well stay valid, for example when an edit falls into a comment or a
            // string. Reaching this point without a crash is then the whole check.
            if (parsed.isValid())
                continue;
            ++rejected;
            QCOMPARE(parsed.keyCount(), std::size_t(0));
            QVERIFY(parsed.diagnostic().find("damaged.reg") != std::string::npos);
            QVERIFY(parsed.diagnostic().find('\n') == std::string::npos);
        }
    }
    // The variants did reach the error paths (every short prefix lacks the header).
    QVERIFY(rejected > 100);
}

void TestRegFile::sourceServesFileKeys()
{
    qputenv("TARNWICK_REGISTRY_FILE", fixture("regfile-v5-utf8.reg").toLocal8Bit());
    RegistrySource source;

    tarnwick::RegistryOpenResult opened = source.open("control panel\\International");
    QVERIFY(opened.key);
    std::string end;
    const Values values = enumerateAll(*opened.key, &end);
    QCOMPARE(describe(values).size(), 5);
    QCOMPARE(QString::fromStdString(values[0].name), QStringLiteral("LocaleName"));
    QCOMPARE(QString::fromStdString(values[4].name), QString());
    QCOMPARE(QString::fromStdString(end), noMoreData);

    // Three ways to be missing, one answer: a deletion section, a key under another root, and a
    // key the file does not mention.
    for (const char* missing : {"Software\\Deleted", "Software\\Skipped", "Control Panel\\Desktop"}) {
        tarnwick::RegistryOpenResult none = source.open(missing);
        QVERIFY2(!none.key, missing);
        QCOMPARE(QString::fromStdString(none.failure), notFound);
    }
}

void TestRegFile::sourceReportsMalformedFileOnce()
{
    const QString file = fixture("regfile-bad-string.reg");
    qputenv("TARNWICK_REGISTRY_FILE", file.toLocal8Bit());
    RegistrySource source;
    // The results are gathered here and checked after the capture, because the message of a check
    // failing inside it would go to the temporary file.
    std::vector<tarnwick::RegistryOpenResult> results;
    const QByteArray printed = captureStdout([&] {
        for (int i = 0; i < 3; ++i) {
            results.push_back(source.open("Control Panel\\International"));
            results.push_back(source.open("Software\\Forms"));
        }
    });
    for (const tarnwick::RegistryOpenResult& r : results) {
        QVERIFY(!r.key);
        QCOMPARE(QString::fromStdString(r.failure), notFound);
    }
    // The comparison is exact: six opens of two different keys must print one diagnostic and its
    // line end, neither a repeat per key nor one per call.
    const QByteArray expected = QByteArray::fromStdString(RegFile::load(file.toStdString()).diagnostic()) + '\n';
    QCOMPARE(printed, expected);
}

void TestRegFile::sourceRereadsChangedFile()
{
    QVERIFY(dir_.isValid());
    const QString file = dir_.filePath(QStringLiteral("changing.reg"));
    writeInPlace(file, themeFile(0));
    qputenv("TARNWICK_REGISTRY_FILE", QFile::encodeName(file));
    RegistrySource source;

    // Held open across the following rewrite to show that an open key has its own view of the
    // values, independent of later reads of the file.
    tarnwick::RegistryOpenResult before = source.open(personalize);
    QVERIFY(before.key);
    QCOMPARE(lightTheme(source), 0LL);

    // Same size, written in place right after the first read.
    writeInPlace(file, themeFile(1));
    QCOMPARE(lightTheme(source), 1LL);
    // A key opened earlier keeps the values it was opened with.
    QCOMPARE(describe(enumerateAll(*before.key)), describe({num("SystemUsesLightTheme", 0)}));

    writeAtomically(file, themeFile(0));
    QCOMPARE(lightTheme(source), 0LL);

    // Broken for a while: no keys, one report for the broken version only.
    writeInPlace(file, themeFile(1).replace("dword:", "dword:x"));
    long long whileBroken[3] = {};
    const QByteArray printed = captureStdout([&] {
        for (long long& value : whileBroken)
            value = lightTheme(source);
    });
    for (long long value : whileBroken)
        QCOMPARE(value, -1LL);
    // Three failed reads but one line end: the report belongs to the version of the file, not to
    // the read.
    QCOMPARE(printed.count('\n'), 1);
    QVERIFY2(printed.contains("changing.reg\" line 4:"), printed.constData());

    writeInPlace(file, themeFile(1));
    QCOMPARE(lightTheme(source), 1LL);

    QVERIFY(QFile::remove(file));
    // Starts at 0, a value the key could really have, so that -1 can come only from the read after
    // the removal.
    long long afterRemoval = 0;
    const QByteArray gone = captureStdout([&] { afterRemoval = lightTheme(source); });
    QCOMPARE(afterRemoval, -1LL);
    QVERIFY2(gone.contains("cannot be read"), gone.constData());
}

void TestRegFile::sourceIsSafeAcrossThreads()
{
    QVERIFY(dir_.isValid());
    const QString file = dir_.filePath(QStringLiteral("threads.reg"));
    // Written by rename here and in the loop below: a reader then finds either the complete old or
    // the complete new file, so any result besides 0 and 1 is an error of the source and not of
    // the test.
    writeAtomically(file, themeFile(0));
    qputenv("TARNWICK_REGISTRY_FILE", QFile::encodeName(file));
    RegistrySource source;

    // The threads only count; the check itself is made on the main thread after they are joined.
    std::atomic<int> wrong{0};
    std::atomic<int> done{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                const long long v = lightTheme(source);
                if (v != 0 && v != 1)
                    ++wrong;
            }
            // Counted once per thread after its 300 reads, whatever they returned, so the writing
            // loop below ends even when reads go wrong.
            ++done;
        });
    }
    // Keeps replacing the file until all four readers are finished, so that replacements and the
    // 1200 reads overlap however fast either side is.
    for (int i = 0; done.load() < 4; ++i)
        writeAtomically(file, themeFile(i % 2));
    for (std::thread& t : readers)
        t.join();
    QCOMPARE(wrong.load(), 0);
}

void TestRegFile::sourceWithoutFileServesDesktopLocale()
{
    qunsetenv("TARNWICK_REGISTRY_FILE");
    // Sources with default contents take the place of the real desktop's, so the outcome does not
    // depend on the machine running the test.
    RegistrySource source{AppearanceSources{}};

    struct Case {
        const char* lcAll;
        Values expected;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", {text("LocaleName", "de-DE"), text("sShortDate", "dd.MM.yy"), text("sShortTime", "HH:mm")}},
        // A change of the environment is seen by the same source.
        {"en_US.UTF-8", {text("LocaleName", "en-US"), text("sShortDate", "M/d/yy"), text("sShortTime", "h:mm tt")}},
    };
    for (const Case& c : cases) {
        // LC_ALL takes precedence over LANG and the single LC_ variables, so the machine's own
        // settings cannot interfere.
        qputenv("LC_ALL", c.lcAll);
        tarnwick::RegistryOpenResult opened = source.open("Control Panel\\INTERNATIONAL");
        QVERIFY(opened.key);
        std::string end;
        QCOMPARE(describe(enumerateAll(*opened.key, &end)), describe(c.expected));
        QCOMPARE(QString::fromStdString(end), noMoreData);
    }
    // Without a file, the parent "Control Panel" is missing although its child is served. This
    // differs from a .reg file, where a key line brings its parents into being.
    for (const char* missing : {"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", "Control Panel",
                                "Control Panel\\International\\Sub"}) {
        tarnwick::RegistryOpenResult none = source.open(missing);
        QVERIFY2(!none.key, missing);
        QCOMPARE(QString::fromStdString(none.failure), notFound);
    }
}

void TestRegFile::sourceWithoutFileAnswersEveryValueRead_data()
{
    QTest::addColumn<QString>("gtkTheme");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Values>("expected");
    // Ends in a backslash so that the rows can append the last key name directly.
    const char* const explorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";
    const RegistryBytes bottomPanel = {0x30, 0x00, 0x00, 0x00, 0xfe, 0xff, 0xff, 0xff, 0x7a, 0xf4, 0x00, 0x00,
                                       0x03, 0x00, 0x00, 0x00, 0x54, 0x00, 0x00, 0x00, 0x30, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0x00, 0x00, 0x08, 0x04, 0x00, 0x00, 0x80, 0x07, 0x00, 0x00,
                                       0x38, 0x04, 0x00, 0x00, 0x60, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
    const RegistryBytes windowsPalette = {0xe9, 0xd8, 0xf1, 0x00, 0xcb, 0xb7, 0xde, 0x00, 0x96, 0x7d, 0xbd,
                                          0x00, 0x82, 0x67, 0xb0, 0x00, 0x67, 0x4e, 0x97, 0x00, 0x48, 0x34,
                                          0x73, 0x00, 0x23, 0x13, 0x4b, 0x00, 0x88, 0x17, 0x98, 0x00};
    QTest::newRow("light theme") << "Adwaita" << personalize
                                 << Values{num("SystemUsesLightTheme", 1), num("AppsUseLightTheme", 1)};
    QTest::newRow("dark theme") << "Adwaita-dark" << personalize
                                << Values{num("SystemUsesLightTheme", 0), num("AppsUseLightTheme", 0)};
    QTest::newRow("seconds and size") << "" << QString::fromLatin1(explorer) + QStringLiteral("Advanced")
                                      << Values{num("ShowSecondsInSystemClock", 0), num("TaskbarSi", 1)};
    QTest::newRow("taskbar") << "" << QString::fromLatin1(explorer) + QStringLiteral("StuckRects3")
                             << Values{bytes("Settings", bottomPanel)};
    // With no accent colour on the desktop the key is still served, with a fixed default palette,
    // so a reader of it always finds a value.
    QTest::newRow("accent without one on the desktop") << "" << QString::fromLatin1(explorer) + QStringLiteral("Accent")
                                                       << Values{bytes("AccentPalette", windowsPalette)};
}

void TestRegFile::sourceWithoutFileAnswersEveryValueRead()
{
    QFETCH(QString, gtkTheme);
    QFETCH(QString, key);
    QFETCH(Values, expected);
    qunsetenv("TARNWICK_REGISTRY_FILE");
    AppearanceSources desktop;
    // The theme is injected through the struct instead of the process environment. Rows that do
    // not concern the theme leave it empty.
    desktop.gtkThemeEnv = gtkTheme.toStdString();
    RegistrySource source(desktop);

    // Having no file is a normal state, so nothing may be printed. A check that fails inside the
    // lambda leaves only the lambda; the comparison after it still runs.
    const QByteArray printed = captureStdout([&] {
        tarnwick::RegistryOpenResult opened = source.open(key.toStdString());
        QVERIFY(opened.key);
        std::string end;
        QCOMPARE(describe(enumerateAll(*opened.key, &end)), describe(expected));
        QCOMPARE(QString::fromStdString(end), noMoreData);
    });
    QCOMPARE(printed, QByteArray());
}

void TestRegFile::fileOverridesTheDesktop()
{
    QVERIFY(dir_.isValid());
    const QString file = dir_.filePath(QStringLiteral("light.reg"));
    // File and desktop disagree on purpose: the file says 1 and a dark desktop would give 0, so
    // the 1 expected below can come only from the file.
    writeAtomically(file, themeFile(1));
    qputenv("TARNWICK_REGISTRY_FILE", QFile::encodeName(file));
    AppearanceSources darkDesktop;
    darkDesktop.gtkThemeEnv = "Adwaita-dark";
    RegistrySource source(darkDesktop);

    QCOMPARE(lightTheme(source), 1LL);
    // The file is the whole registry: what it lacks is missing.
    tarnwick::RegistryOpenResult accent = source.open("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Accent");
    QVERIFY(!accent.key);
    QCOMPARE(QString::fromStdString(accent.failure), notFound);
}

// Creates a QCoreApplication and no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestRegFile)
#include "tst_regfile.moc"
