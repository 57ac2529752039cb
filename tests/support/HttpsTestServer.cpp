// SPDX-License-Identifier: MIT
#include "support/HttpsTestServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tarnwick::test {

namespace {

// Answers HTTPS requests from a table that the test fills, on a thread of its own. The constructor
// starts the thread and builds the listener inside it, so that sockets, timers and paused answers
// belong to that thread and need no lock. The answer table, the request log and the silent flag
// are shared with the test's thread and are guarded by the mutex. A connection is encrypted, its
// request collected up to the blank line and its path looked up; then the answer goes out at once,
// byte by byte, or in paced pieces that can stop until resumed.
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

qint64 bodySize(const HttpsTestServer::Answer& answer)
{
    return answer.generatedSize > 0 ? answer.generatedSize : answer.body.size();
}

// Gives `size` bytes starting at `from`. Generated bytes depend only on their index, so pieces can
// be made separately and still join up to the same body. Sizes are narrowed to int, so callers ask
// for bounded pieces.
QByteArray bodyPart(const HttpsTestServer::Answer& answer, qint64 from, qint64 size)
{
    if (answer.generatedSize <= 0)
        return answer.body.mid(static_cast<int>(from), static_cast<int>(size));
    QByteArray part(static_cast<int>(size), Qt::Uninitialized);
    char* bytes = part.data();
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = HttpsTestServer::generatedByte(from + i);
    return part;
}

QByteArray headFor(const HttpsTestServer::Answer& answer)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonOf(answer.status) + "\r\n";
    if (!answer.withoutLength)
        head += "Content-Length: " + QByteArray::number(bodySize(answer)) + "\r\n";
    head += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
    if (!answer.location.isEmpty())
        head += "Location: " + answer.location + "\r\n";
    if (!answer.contentEncoding.isEmpty())
        head += "Content-Encoding: " + answer.contentEncoding + "\r\n";
    return head + "\r\n";
}

// Writes the body a byte per tick; the timer belongs to the socket, so it
// ends with the connection when the client gives up.
void trickle(QSslSocket* socket, const QByteArray& body, int intervalMs)
{
    auto* timer = new QTimer(socket);
    // Shared because the lambda cannot change its own copies. A 3-byte body takes three ticks to
    // write, and the fourth closes the connection.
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

// Sends a body in pieces as the connection takes them, up to `until`, so
// that neither a large body nor its encrypted form is held here whole.
struct PacedBody {
    HttpsTestServer::Answer answer;
    qint64 sent = 0;
    qint64 until = 0;

    void pump(QSslSocket* socket)
    {
        const qint64 chunk = 64 * 1024;
        const qint64 backlog = 1024 * 1024;
        // Counts both plain and encrypted bytes still waiting. The check comes before the write,
        // so the backlog can pass the limit by about one piece.
        while (sent < until && socket->bytesToWrite() + socket->encryptedBytesToWrite() < backlog) {
            // The last piece is whatever remains: with `until` at 150000 the pieces are 65536,
            // 65536 and 18928 bytes.
            const qint64 size = std::min(chunk, until - sent);
            socket->write(bodyPart(answer, sent, size));
            sent += size;
        }
        // Compared with the whole size, not with `until`, so an answer stopped at its pause keeps
        // its connection open.
        if (sent == bodySize(answer))
            socket->disconnectFromHost();  // after what is still buffered
    }
};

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
        // Asked once per connection, so a change affects only connections accepted later. The
        // plain socket takes the connection but never starts TLS; it stays open as a child of the
        // listener.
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
        // One buffer per connection, kept alive by the lambda, since a request may arrive in
        // several reads.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] { onData(socket, *request); });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

public:
    // In the server's thread.
    void resumePaused()
    {
        // The list is emptied before anything runs, so each paused answer is resumed once and a
        // second call finds only newer ones.
        std::vector<std::function<void()>> resumers;
        resumers.swap(paused_);
        for (const auto& resume : resumers)
            resume();
    }

private:
    void sendPaced(QSslSocket* socket, const Answer& answer)
    {
        // Shared by the signal handler and the resumer, so that raising `until` in one is seen by
        // the other.
        auto paced = std::make_shared<PacedBody>();
        paced->answer = answer;
        // With a 1000-byte body, a pause after 400 gives 400, and a pause after 5000 gives 1000,
        // which sends the whole body.
        paced->until = answer.pauseAfter >= 0 ? std::min(answer.pauseAfter, bodySize(answer)) : bodySize(answer);
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, [socket, paced] { paced->pump(socket); });
        if (answer.pauseAfter >= 0) {
            // The client may have gone before the test resumes. The weak pointer is null then, and
            // the resumer leaves the socket alone.
            paused_.push_back([socket = QPointer<QSslSocket>(socket), paced] {
                paced->until = bodySize(paced->answer);
                if (socket)
                    paced->pump(socket);
            });
        }
        socket->write(headFor(answer));
        paced->pump(socket);
    }

    void onData(QSslSocket* socket, QByteArray& request)
    {
        request += socket->readAll();
        // The headers are not complete yet; the next read appends to what is kept.
        if (!request.contains("\r\n\r\n"))
            return;
        // "GET /path HTTP/1.1"
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QString path = QString::fromUtf8(words.value(1));
        request.clear();
        // Stands unless the lookup finds the path, since a failed lookup leaves it untouched.
        Answer answer{404, "not here", {}, 0};
        owner_.lookUp(path, &answer);
        // The socket is the timer's context, so a delayed answer is dropped if the connection is
        // destroyed first. The answer is captured by value; a later `serve` for the same path does
        // not alter it. Trickling takes precedence over a generated or paused body.
        QTimer::singleShot(answer.delayMs, socket, [this, socket, answer] {
            if (answer.trickleMs > 0) {
                socket->write(headFor(answer));
                trickle(socket, answer.body, answer.trickleMs);
                return;
            }
            if (answer.generatedSize > 0 || answer.pauseAfter >= 0) {
                sendPaced(socket, answer);
                return;
            }
            socket->write(headFor(answer) + answer.body);
            socket->disconnectFromHost();
        });
    }

    HttpsTestServer& owner_;
    QSslCertificate certificate_;
    QSslKey key_;
    std::vector<std::function<void()>> paused_;
};

HttpsTestServer::HttpsTestServer(Identity identity) : identity_(identity)
{
    // The thread must be running before the blocking call below, which waits for its event loop to
    // run the lambda. That wait also makes it sound to capture the local `failure` by reference.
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
                // Port 0 lets the system pick a free port, which is read back below for `url`.
                if (!listener_->listen(QHostAddress::LocalHost, 0))
                    failure = listener_->errorString();
                port_ = listener_->serverPort();
            } catch (const std::exception& e) {
                // Exceptions must not leave the event loop, so the text is carried back and
                // reported in the constructing thread.
                failure = QString::fromUtf8(e.what());
            }
        },
        Qt::BlockingQueuedConnection);
    if (!failure.isEmpty())
        qFatal("HttpsTestServer: %s", qPrintable(failure));
}

HttpsTestServer::~HttpsTestServer()
{
    // The listener and its sockets are deleted in the thread they live in, so this has to come
    // before `quit` ends the event loop.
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
    // Replaces an earlier answer for the same path.
    answers_.insert(path, std::move(answer));
}

void HttpsTestServer::setSilent(bool silent)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    silent_ = silent;
}

void HttpsTestServer::resume()
{
    // Returns once the resumers have run, though the rest of a large body may still be on its way.
    // Calling it from the server's own thread would deadlock.
    QMetaObject::invokeMethod(
        context_, [this] { listener_->resumePaused(); }, Qt::BlockingQueuedConnection);
}

// Index 2 gives 262 & 0xff = 6. The second term shifts the pattern every 64 KiB: index 0 gives 0,
// but index 65536 gives 7.
char HttpsTestServer::generatedByte(qint64 index)
{
    // Not a repeating short pattern, so a piece written twice or left out
    // changes the digest.
    return static_cast<char>((index * 131 + (index >> 16) * 7) & 0xff);
}

// Hashes the same bytes the server sends, 1 MiB at a time, so a large body is never held whole.
QString HttpsTestServer::generatedDigest(qint64 size)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const qint64 chunk = 1024 * 1024;
    for (qint64 from = 0; from < size; from += chunk) {
        Answer generated;
        generated.generatedSize = size;
        hash.addData(bodyPart(generated, from, std::min(chunk, size - from)));
    }
    return QString::fromLatin1(hash.result().toHex());
}

// The path follows the port directly, so it needs its leading slash.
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

// The path is logged before the search, so requests answered with 404 are listed too. It must
// match the request's target exactly, including any query.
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
