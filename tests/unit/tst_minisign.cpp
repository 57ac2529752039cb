// SPDX-License-Identifier: MIT
// The reader and verifier of the manifest's signature file, against key
// pairs and signatures that Debian's minisign makes in the run: what it
// makes is accepted, and every file or manifest changed after signing is
// refused with a line that says why.
#include "support/MinisignKeys.h"
#include "update/MinisignPublicKey.h"
#include "update/MinisignSignature.h"
#include "update/UpdateError.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace tarnwick;
using tarnwick::test::MinisignKeys;

namespace {

// Signs a manifest during the run, changes one thing at a time in the signature file, the key or
// the message, and checks whether verification accepts the result. Two key pairs made once in
// initTestCase serve the later tests, so the data functions can already sign with them. The
// signature table sends its rows through refusal, which parses, verifies and turns a thrown error
// into its text, with an empty text for success. withLine and withSignatureBytes build the damaged
// files and leave the other lines as they were signed, so that a row fails for its own reason.
const QByteArray manifest("2.5///Fixes and new languages///"
                          "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\n");

// Line `index` of a signature file replaced by `line`.
QByteArray withLine(const QByteArray& file, int index, const QByteArray& line)
{
    // The final line feed survives the round trip: "a\nb\n" splits into "a", "b" and an empty
    // piece, and join puts the feed back before that piece. The index must name a line that
    // exists.
    QList<QByteArray> lines = file.split('\n');
    lines[index] = line;
    return lines.join('\n');
}

// The signature line's decoded bytes changed by `change`, encoded again.
QByteArray withSignatureBytes(const QByteArray& file, const std::function<void(QByteArray&)>& change)
{
    QByteArray bytes = QByteArray::fromBase64(file.split('\n').at(1));
    change(bytes);
    return withLine(file, 1, bytes.toBase64());
}

// Why verification refused, or "" when it accepted.
QString refusal(const QByteArray& publicKeyLine, const QByteArray& file, const QByteArray& message)
{
    // Parsing the file, reading the key and verifying all report through UpdateError, so one catch
    // covers the three. An exception of another type passes on to the test instead of counting as
    // a refusal.
    try {
        MinisignSignature::parse(file).verify(MinisignPublicKey::fromLine(publicKeyLine), message);
    } catch (const UpdateError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace

class MinisignTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MinisignKeys> keys;
    std::unique_ptr<MinisignKeys> otherKeys;

private slots:
    void initTestCase()
    {
        keys = std::make_unique<MinisignKeys>();
        otherKeys = std::make_unique<MinisignKeys>();
        QVERIFY2(keys->ok(), qPrintable(keys->error()));
        QVERIFY2(otherKeys->ok(), qPrintable(otherKeys->error()));
        // With equal pairs the row signed by the other key would be accepted, and comparing the
        // two ids in its message would prove nothing.
        QVERIFY(keys->publicKeyLine() != otherKeys->publicKeyLine());
    }

    void signaturesAreCheckedOverExactlyTheBytes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("byOtherKey");
        QTest::addColumn<QString>("refused");  // a part of the reason, "" when accepted

        const QByteArray signedFile = keys->sign(manifest);
        const QByteArray legacy = keys->sign(manifest, "timestamp:0", true);
        // The first two bytes name the algorithm, and base64 shows them in its first characters:
        // 'E' 'D' is 0x45 0x44, whose leading six-bit groups are 17 and 20, "RU". With 'd', 0x64,
        // the second group becomes 22, "RW".
        QVERIFY(signedFile.split('\n').at(1).startsWith("RU"));  // "ED"
        QVERIFY(legacy.split('\n').at(1).startsWith("RW"));      // "Ed"
        const QByteArray otherComment = keys->sign("another file", "timestamp:1\tfile:other");

        QTest::newRow("prehashed, as minisign signs by default") << signedFile << manifest << false << "";
        QTest::newRow("legacy") << legacy << manifest << false << "";
        QTest::newRow("carriage returns") << QByteArray(signedFile).replace("\n", "\r\n") << manifest << false << "";
        QTest::newRow("no final line feed") << signedFile.trimmed() << manifest << false << "";
        QTest::newRow("untrusted comment changed")
            << withLine(signedFile, 0, "untrusted comment: anything at all") << manifest << false << "";

        QTest::newRow("empty file") << QByteArray() << manifest << false << "expected 4 lines, found 1";
        QTest::newRow("signed by another key")
            << otherKeys->sign(manifest) << manifest << true << "not with this program's key";
        // Flips one bit in the first byte of the key id, which follows the two algorithm bytes.
        // The signature itself stays intact, so the refusal has to come from comparing ids.
        QTest::newRow("key id changed") << withSignatureBytes(signedFile, [](QByteArray& b) { b[2] = b[2] ^ 1; })
                                        << manifest << false << "not with this program's key";
        QTest::newRow("manifest changed after signing")
            << signedFile << QByteArray(manifest).replace("2.5", "2.6") << false << "does not match the manifest";
        QTest::newRow("legacy, manifest changed after signing")
            << legacy << QByteArray(manifest).replace("2.5", "2.6") << false << "does not match the manifest";
        QTest::newRow("manifest without its last line feed")
            << signedFile << manifest.trimmed() << false << "does not match the manifest";
        // Turns "ED" into "Ed", so the signature made over the manifest's hash is checked against
        // the manifest itself and cannot match.
        QTest::newRow("prehashed signature called legacy")
            << withSignatureBytes(signedFile, [](QByteArray& b) { b[1] = 'd'; }) << manifest << false
            << "does not match the manifest";
        QTest::newRow("truncated") << signedFile.left(signedFile.size() / 2) << manifest << false
                                   << "not in minisign's format";
        // The search starts at 30 because "untrusted comment: " contains the same words at index
        // 2. The two lines left end in a line feed, and the empty piece after it makes the
        // expected count 3.
        QTest::newRow("cut after the signature line") << signedFile.left(signedFile.indexOf("trusted comment: ", 30))
                                                      << manifest << false << "expected 4 lines, found 3";
        // QByteArray::fromBase64 skips characters outside the alphabet by default, so a reader
        // that relied on it would not notice the "!" as such. The row requires a strict decoder.
        QTest::newRow("malformed base64")
            << withLine(signedFile, 1, QByteArray(signedFile.split('\n').at(1)).replace(5, 1, "!")) << manifest << false
            << "signature is not base64";
        QTest::newRow("signature a byte short") << withSignatureBytes(signedFile, [](QByteArray& b) { b.chop(1); })
                                                << manifest << false << "has 73 bytes, not 74";
        QTest::newRow("unknown algorithm")
            << withSignatureBytes(signedFile, [](QByteArray& b) { b[1] = 'X'; }) << manifest << false << "algorithm";
        QTest::newRow("trusted comment changed")
            << withLine(signedFile, 2, "trusted comment: timestamp:0\tfile:tarnwick.ver, trusted") << manifest << false
            << "trusted comment's signature is not valid";
        // This line was made by the right key, but over another signature and comment. It shows
        // that the fourth line is bound to the two parts it was made for.
        QTest::newRow("trusted comment's signature of another file")
            << withLine(signedFile, 3, otherComment.split('\n').at(3)) << manifest << false
            << "trusted comment's signature is not valid";
        QTest::newRow("global signature malformed") << withLine(signedFile, 3, "not base64 at all") << manifest << false
                                                    << "trusted comment's signature is not base64";
        QTest::newRow("no untrusted comment")
            << withLine(signedFile, 0, "comment: signature") << manifest << false << "not an untrusted comment";
        QTest::newRow("no trusted comment")
            << withLine(signedFile, 2, "timestamp:0") << manifest << false << "not a trusted comment";
        // The text ends in a line feed here too, yet the expected count is 5: the empty piece
        // after "more" is not counted as a sixth line.
        QTest::newRow("a fifth line") << signedFile + "more\n" << manifest << false << "expected 4 lines, found 5";
    }
    void signaturesAreCheckedOverExactlyTheBytes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, message);
        QFETCH(bool, byOtherKey);
        QFETCH(QString, refused);
        const QString reason = refusal(keys->publicKeyLine(), file, message);
        // Acceptance needs an exact comparison, since contains() is true for an empty text
        // whatever the reason says.
        if (refused.isEmpty()) {
            QCOMPARE(reason, QString());
            return;
        }
        QVERIFY2(reason.contains(refused), qPrintable(reason));
        // Both key ids as minisign prints them, for the publisher to compare.
        if (byOtherKey) {
            QVERIFY2(reason.contains(QString::fromLatin1(otherKeys->keyIdText())), qPrintable(reason));
            QVERIFY2(reason.contains(QString::fromLatin1(keys->keyIdText())), qPrintable(reason));
        }
    }

    // The last check also fixes the byte order of a printed id, which runs from the last byte to
    // the first: 1b b4 55 a7 d2 15 e6 01 reads as 01E615D2A755B41B before its leading zero goes.
    void whatTheReaderKeeps()
    {
        const MinisignSignature prehashed = MinisignSignature::parse(keys->sign(manifest, "timestamp:7\tfile:x"));
        QVERIFY(prehashed.prehashed());
        QCOMPARE(prehashed.trustedComment(), QByteArray("timestamp:7\tfile:x"));
        QCOMPARE(MinisignPublicKey::keyIdText(prehashed.keyId()), QString::fromLatin1(keys->keyIdText()));
        QVERIFY(!MinisignSignature::parse(keys->sign(manifest, "t", true)).prehashed());
        // minisign writes an id whose top byte is zero without the leading
        // zero (one key in sixteen): "1E615D2A755B41B", not "01E6...".
        QCOMPARE(MinisignPublicKey::keyIdText(QByteArray::fromHex("1bb455a7d215e601")),
                 QStringLiteral("1E615D2A755B41B"));
    }

    void publicKeyLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("accepted");
        // A key line holds 42 bytes (2 of algorithm, 8 of id, 32 of key), which is 56 characters
        // without padding. One byte less still encodes to 56 characters, the last being "=", so
        // the text's length alone would not reveal it.
        const QByteArray good = keys->publicKeyLine();
        // Key lines carry "Ed" even when their signatures are prehashed; "ED" belongs to
        // signatures only.
        QByteArray notEd = QByteArray::fromBase64(good);
        notEd[1] = 'D';
        QTest::newRow("the key line") << good << true;
        QTest::newRow("with its line feed") << good + "\n" << true;
        QTest::newRow("the whole file") << "untrusted comment: minisign public key\n" + good << false;
        QTest::newRow("a character short") << good.left(good.size() - 1) << false;
        QTest::newRow("a byte short") << QByteArray::fromBase64(good).chopped(1).toBase64() << false;
        QTest::newRow("not an Ed25519 key") << notEd.toBase64() << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void publicKeyLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, accepted);
        // Stays true unless fromLine throws UpdateError. The checks inside the try run only for a
        // line that was read, so a refused line goes straight to the final comparison.
        bool read = true;
        try {
            const MinisignPublicKey key = MinisignPublicKey::fromLine(line);
            QCOMPARE(MinisignPublicKey::keyIdText(key.keyId()), QString::fromLatin1(keys->keyIdText()));
            QCOMPARE(key.key().size(), MinisignPublicKey::keySize);
        } catch (const UpdateError&) {
            read = false;
        }
        QCOMPARE(read, accepted);
    }
};

// Creates a QCoreApplication only, so the test runs without a display.
QTEST_GUILESS_MAIN(MinisignTest)
#include "tst_minisign.moc"
