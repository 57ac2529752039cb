// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tarnwick::test {

// A minisign key pair made for one test by Debian's minisign, the tool a
// publisher signs with, in a temporary folder that goes with the object:
// no key is ever part of the source tree.
class MinisignKeys {
public:
    MinisignKeys();
    MinisignKeys(const MinisignKeys&) = delete;
    MinisignKeys& operator=(const MinisignKeys&) = delete;

    // Whether the key pair was made; `error()` says why not.
    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    // The public key line (what the program has compiled in) and the key id
    // that minisign printed in the public key file's comment.
    const QByteArray& publicKeyLine() const { return publicKeyLine_; }
    const QByteArray& keyIdText() const { return keyIdText_; }

    // The .minisig file that `minisign -S` makes for `message`: prehashed
    // ("ED") by default, the legacy "Ed" with `legacy`. Empty on failure.
    QByteArray sign(const QByteArray& message, const QByteArray& trustedComment = "timestamp:0\tfile:tarnwick.ver",
                    bool legacy = false) const;

private:
    QTemporaryDir dir_;
    QString error_;
    QByteArray publicKeyLine_;
    QByteArray keyIdText_;
};

}  // namespace tarnwick::test
