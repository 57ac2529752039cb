// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <functional>

namespace tarnwick {

// How long one HTTPS GET may take and how large its body may be. `stall`
// bounds every wait for the next bytes (connecting and the TLS handshake
// included); `total` bounds the whole transfer, so a server that trickles a
// byte now and then cannot hold a check for ever either. `maxBytes` bounds
// what a broken or hostile server can make us keep (in memory or on disk):
// a larger body fails the request.
struct FetchLimits {
    std::chrono::milliseconds stall;
    std::chrono::milliseconds total;
    qint64 maxBytes = 64 * 1024;
};

// One HTTPS GET, run to its end in the calling thread (its own event loop),
// returning the whole body. The server certificate and host name are
// verified against the system's authorities plus `extraAuthorities`;
// redirects are followed, but never from https to http. Every failure (an
// address that is not https, a network, TLS or HTTP error, a limit running
// out, a body larger than allowed) throws UpdateError with a one-line
// description.
QByteArray httpsGet(const QString& url, const FetchLimits& limits, const QList<QSslCertificate>& extraAuthorities = {});

// The same GET, with the body handed to `take` piece by piece as it arrives
// instead of gathered in memory. When `take` throws, the request is given up
// and its exception travels on to the caller.
void httpsGetInto(const QString& url, const FetchLimits& limits, const std::function<void(const QByteArray&)>& take,
                  const QList<QSslCertificate>& extraAuthorities = {});

}  // namespace tarnwick
