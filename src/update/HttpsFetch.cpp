// SPDX-License-Identifier: MIT
#include "update/HttpsFetch.h"

#include "update/UpdateError.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <exception>
#include <memory>

namespace tarnwick {

namespace {

// How much of a body is read ahead and handed on at a time.
constexpr qint64 pieceSize = 256 * 1024;

QString seconds(std::chrono::milliseconds limit)
{
    return QString::number(static_cast<double>(limit.count()) / 1000.0);
}

QNetworkRequest makeRequest(const QUrl& target, const QList<QSslCertificate>& extraAuthorities)
{
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The body as it is: Qt would otherwise ask for a compressed one and
    // unpack each piece whole before anyone can count it, so a few kilobytes
    // could grow into any size. With the encoding asked for here Qt unpacks
    // nothing, and the size limits count the bytes that really arrive (a
    // server that compresses all the same sends bytes no reader takes).
    request.setRawHeader("Accept-Encoding", "identity");
    // Verification stays as Qt sets it up (peer and host name checked);
    // only the trusted authorities may grow.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!extraAuthorities.isEmpty())
        tls.addCaCertificates(extraAuthorities);
    request.setSslConfiguration(tls);
    return request;
}

}  // namespace

void httpsGetInto(const QString& url, const FetchLimits& limits, const std::function<void(const QByteArray&)>& take,
                  const QList<QSslCertificate>& extraAuthorities)
{
    const QUrl target(url, QUrl::StrictMode);
    if (!target.isValid() || target.scheme() != QLatin1String("https") || target.host().isEmpty())
        throw UpdateError(QStringLiteral("not an https address: %1").arg(url));

    // A manager per request, in this thread: the workers that fetch have no
    // event loop of their own, so the request runs in a local one below.
    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    const std::unique_ptr<QNetworkReply> reply(manager.get(makeRequest(target, extraAuthorities)));
    // The body is handed on as it arrives; Qt reads ahead only this far, so
    // memory stays small whatever the size, even while `take` is slow.
    reply->setReadBufferSize(pieceSize);

    QEventLoop loop;
    QTimer stall, total;
    stall.setSingleShot(true);
    total.setSingleShot(true);
    QString expired;
    QString tooLarge;
    QStringList tlsProblems;
    std::exception_ptr takeFailed;
    qint64 received = 0;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError>& errors) {
        for (const QSslError& e : errors)
            tlsProblems << e.errorString();
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &stall,
                     [&stall](qint64, qint64) { stall.start(); });
    // The size is checked on the announced length, before any body byte,
    // and again on what has really arrived (a length can be missing or
    // wrong).
    const auto refuseWhenTooLarge = [&](qint64 size) {
        if (size <= limits.maxBytes || !tooLarge.isEmpty())
            return false;
        tooLarge = QStringLiteral("%1 is larger than %2 bytes").arg(url).arg(limits.maxBytes);
        reply->abort();
        return true;
    };
    // Takes what has arrived; nothing more once the request has failed.
    const auto takeArrived = [&] {
        if (!tooLarge.isEmpty() || takeFailed)
            return;
        const QByteArray piece = reply->readAll();
        received += piece.size();
        if (piece.isEmpty() || refuseWhenTooLarge(received))
            return;
        try {
            take(piece);
        } catch (...) {
            // Not thrown through Qt's event loop: kept, and thrown below.
            takeFailed = std::current_exception();
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known)
            refuseWhenTooLarge(announced);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, takeArrived);
    QObject::connect(&stall, &QTimer::timeout, &loop, [&] {
        expired = QStringLiteral("no data for %1 s").arg(seconds(limits.stall));
        reply->abort();
    });
    QObject::connect(&total, &QTimer::timeout, &loop, [&] {
        expired = QStringLiteral("not complete after %1 s").arg(seconds(limits.total));
        reply->abort();
    });
    stall.start(static_cast<int>(limits.stall.count()));
    total.start(static_cast<int>(limits.total.count()));
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (takeFailed)
        std::rethrow_exception(takeFailed);
    if (!expired.isEmpty())
        throw UpdateError(QStringLiteral("%1 timed out: %2").arg(url, expired));
    if (!tooLarge.isEmpty())
        throw UpdateError(tooLarge);
    if (reply->error() != QNetworkReply::NoError) {
        QString text = reply->errorString();
        if (!tlsProblems.isEmpty())
            text += QStringLiteral(" (%1)").arg(tlsProblems.join(QStringLiteral("; ")));
        throw UpdateError(text);
    }
    // The last bytes may arrive together with the end of the reply.
    takeArrived();
    if (takeFailed)
        std::rethrow_exception(takeFailed);
    if (!tooLarge.isEmpty())
        throw UpdateError(tooLarge);
}

QByteArray httpsGet(const QString& url, const FetchLimits& limits, const QList<QSslCertificate>& extraAuthorities)
{
    QByteArray body;
    httpsGetInto(
        url, limits, [&body](const QByteArray& piece) { body += piece; }, extraAuthorities);
    return body;
}

}  // namespace tarnwick
