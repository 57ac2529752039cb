// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <chrono>

namespace tarnwick {

// How long one HTTPS GET may take. `stall` bounds every wait for the next
// bytes (connecting and the TLS handshake included); `total` bounds the
// whole transfer, so a server that trickles a byte now and then cannot hold
// a check for ever either.
struct FetchLimits {
    std::chrono::milliseconds stall;
    std::chrono::milliseconds total;
};

// One HTTPS GET, run to its end in the calling thread (its own event loop),
// returning the whole body. The server certificate and host name are
// verified against the system's authorities plus `extraAuthorities`;
// redirects are followed, but never from https to http. Every failure (an
// address that is not https, a network, TLS or HTTP error, a limit running
// out) throws UpdateError with a one-line description.
QByteArray httpsGet(const QString& url, const FetchLimits& limits, const QList<QSslCertificate>& extraAuthorities = {});

}  // namespace tarnwick
