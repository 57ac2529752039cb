// SPDX-License-Identifier: MIT
#pragma once

#include "update/HttpsFetch.h"

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <chrono>

namespace tarnwick {

// Where an update check looks, what it trusts and how long it waits. The
// program uses `fromBuild()`; tests point a check at a local server.
struct UpdateEndpoints {
    QString host;                   // looked up in the DNS
    QString expectedCanonicalName;  // what that lookup must return
    QString manifestUrl;            // https://<host>/versions/tarnwick.ver
    QString installerUrl;
    QString releasePage;  // offered when the host cannot be verified
    // Whether this build runs the setup program (Windows). Elsewhere the
    // release comes as a package: a newer version is offered on the release
    // page, and nothing is downloaded.
    bool runsInstaller = true;
    // The minisign public key line that the manifest's signature (served
    // beside it as tarnwick.ver.minisig) must be made with. Empty in a
    // build without a key, which then installs no update at all.
    QByteArray publicKey;
    // Trusted besides the system's authorities; empty in the program.
    QList<QSslCertificate> extraAuthorities;

    // Time limits. The resolver normally answers within a few seconds or
    // fails by itself; ten leave room for a slow first lookup. The manifest
    // is a few bytes, so half a minute without data means a dead server,
    // and a minute bounds it all. The installer may be large on a slow link:
    // a minute without any byte is a stall, half an hour the whole download
    // (a forced check holds the program's end until it is done).
    // Sizes: the manifest is a few dozen bytes, so 64 KiB is plenty; an
    // installer of the program is some tens of MiB, and 512 MiB leaves room
    // for growth while still bounding the memory that a download can take.
    std::chrono::milliseconds dnsLimit{std::chrono::seconds(10)};
    FetchLimits manifestLimits{std::chrono::seconds(30), std::chrono::seconds(60), 64 * 1024};
    // A signature file is four short lines; minisign's own reader stops at
    // 8 KiB for the longest, the trusted comment.
    FetchLimits signatureLimits{std::chrono::seconds(30), std::chrono::seconds(60), 16 * 1024};
    FetchLimits installerLimits{std::chrono::seconds(60), std::chrono::minutes(30), 512 * 1024 * 1024};

    QString signatureUrl() const { return manifestUrl + QStringLiteral(".minisig"); }

    // The values this program was built with.
    static UpdateEndpoints fromBuild();
};

}  // namespace tarnwick
