// SPDX-License-Identifier: MIT
#include "support/MinisignKeys.h"

#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace tarnwick::test {

namespace {

// Drives the minisign program to make a key pair and sign messages with it, passing everything
// through files in the object's temporary folder. The constructor makes the pair and reads the
// public half back; sign() then uses the secret key left there, so it needs ok(). runMinisign()
// returns an empty string for success and otherwise the reason.
QString runMinisign(const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("minisign"));
    if (program.isEmpty())
        return QStringLiteral("minisign is not installed (scripts/install-deps.sh test)");
    QProcess minisign;
    minisign.setProcessChannelMode(QProcess::MergedChannels);
    minisign.start(program, arguments);
    // End of input at once, so a prompt cannot wait for an answer until the time-out.
    minisign.closeWriteChannel();
    if (!minisign.waitForFinished(30000) || minisign.exitStatus() != QProcess::NormalExit || minisign.exitCode() != 0)
        return QStringLiteral("minisign %1 failed: %2")
            .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(minisign.readAll()));
    return {};
}

}  // namespace

MinisignKeys::MinisignKeys()
{
    const QString pub = dir_.filePath(QStringLiteral("key.pub"));
    // -W makes a key without a password, so signing later asks for none.
    error_ = runMinisign({QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"), pub, QStringLiteral("-s"),
                          dir_.filePath(QStringLiteral("key.sec"))});
    if (!ok())
        return;
    QFile file(pub);
    const QList<QByteArray> lines = file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
    if (lines.size() < 2) {
        error_ = QStringLiteral("minisign wrote no public key");
        return;
    }
    // The id is the last word of the comment line.
    keyIdText_ = lines.at(0).split(' ').last().trimmed();
    publicKeyLine_ = lines.at(1).trimmed();
}

QByteArray MinisignKeys::sign(const QByteArray& message, const QByteArray& trustedComment, bool legacy) const
{
    const QString messageFile = dir_.filePath(QStringLiteral("message"));
    const QString signatureFile = dir_.filePath(QStringLiteral("message.minisig"));
    // Without this, a run that fails to write could hand back the signature of an earlier message.
    QFile::remove(signatureFile);
    QFile out(messageFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(message) != message.size())
        return {};
    // Flushes the buffered message to the file before minisign reads it.
    out.close();
    QStringList arguments{QStringLiteral("-S"), QStringLiteral("-s"), dir_.filePath(QStringLiteral("key.sec")),
                          QStringLiteral("-m"), messageFile,          QStringLiteral("-x"),
                          signatureFile,        QStringLiteral("-t"), QString::fromUtf8(trustedComment)};
    if (legacy)
        arguments << QStringLiteral("-l");
    if (!runMinisign(arguments).isEmpty())
        return {};
    QFile in(signatureFile);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

}  // namespace tarnwick::test
