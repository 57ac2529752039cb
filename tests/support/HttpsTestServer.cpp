// SPDX-License-Identifier: MIT
#include "support/HttpsTestServer.h"

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace tarnwick::test {

namespace {

QByteArray readFixture(const QString& name)
{
    QFile file(QStringLiteral(TARNWICK_FIXTURES "/update-tls/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing test certificate " + name.toStdString());
    return file.readAll();
}

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

QByteArray headFor(const HttpsTestServer::Answer& answer)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonOf(answer.status) + "\r\n";
    if (!answer.withoutLength)
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    head += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
    if (!answer.location.isEmpty())
        head += "Location: " + answer.location + "\r\n";
    return head + "\r\n";
}

// Writes the body a byte per tick; the timer belongs to the socket, so it
// ends with the connection when the client gives up.
void trickle(QSslSocket* socket, const QByteArray& body, int intervalMs)
{
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(intervalMs);
}

}  // namespace

class HttpsTestServer::Listener : public QTcpServer {
public:
    Listener(HttpsTestServer& owner, const QString& stem)
        : owner_(owner), certificate_(readFixture(stem + QStringLiteral(".pem")), QSsl::Pem),
          key_(readFixture(stem + QStringLiteral(".key")), QSsl::Rsa, QSsl::Pem)
    {
        if (certificate_.isNull() || key_.isNull())
            throw std::runtime_error("unreadable test certificate " + stem.toStdString());
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (owner_.silent()) {
            auto* mute = new QTcpSocket(this);
            mute->setSocketDescriptor(descriptor);
            return;
        }
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(certificate_);
        socket->setPrivateKey(key_);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] { onData(socket, *request); });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    void onData(QSslSocket* socket, QByteArray& request)
    {
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // "GET /path HTTP/1.1"
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QString path = QString::fromUtf8(words.value(1));
        request.clear();
        Answer answer{404, "not here", {}, 0};
        owner_.lookUp(path, &answer);
        QTimer::singleShot(answer.delayMs, socket, [socket, answer] {
            if (answer.trickleMs > 0) {
                socket->write(headFor(answer));
                trickle(socket, answer.body, answer.trickleMs);
                return;
            }
            socket->write(headFor(answer) + answer.body);
            socket->disconnectFromHost();
        });
    }

    HttpsTestServer& owner_;
    QSslCertificate certificate_;
    QSslKey key_;
};

HttpsTestServer::HttpsTestServer(Identity identity) : identity_(identity)
{
    thread_.start();
    context_ = new QObject;
    context_->moveToThread(&thread_);
    QString failure;
    QMetaObject::invokeMethod(
        context_,
        [this, &failure] {
            try {
                listener_ = new Listener(*this, identity_ == Identity::Trusted ? QStringLiteral("server")
                                                                               : QStringLiteral("untrusted"));
                if (!listener_->listen(QHostAddress::LocalHost, 0))
                    failure = listener_->errorString();
                port_ = listener_->serverPort();
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
        },
        Qt::BlockingQueuedConnection);
    if (!failure.isEmpty())
        qFatal("HttpsTestServer: %s", qPrintable(failure));
}

HttpsTestServer::~HttpsTestServer()
{
    QMetaObject::invokeMethod(
        context_,
        [this] {
            delete listener_;  // closes every connection it still holds
            delete context_;
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void HttpsTestServer::serve(const QString& path, Answer answer)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    answers_.insert(path, std::move(answer));
}

void HttpsTestServer::setSilent(bool silent)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    silent_ = silent;
}

QString HttpsTestServer::url(const QString& path, const QString& host) const
{
    return QStringLiteral("https://%1:%2%3").arg(host).arg(port_).arg(path);
}

QStringList HttpsTestServer::requests() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

QString HttpsTestServer::authorityFile()
{
    return QStringLiteral(TARNWICK_FIXTURES "/update-tls/ca.pem");
}

bool HttpsTestServer::lookUp(const QString& path, Answer* answer)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    requests_ << path;
    const auto it = answers_.constFind(path);
    if (it == answers_.constEnd())
        return false;
    *answer = *it;
    return true;
}

bool HttpsTestServer::silent()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return silent_;
}

}  // namespace tarnwick::test
