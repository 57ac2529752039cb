// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <mutex>

namespace tarnwick::test {

// A real HTTPS server on 127.0.0.1, on its own thread, so the code under
// test may block any thread of the test (even the GUI thread while it waits
// for a worker). Serves fixed answers for configured paths, 404 otherwise.
class HttpsTestServer {
public:
    enum class Identity {
        Trusted,    // certificate for "localhost" signed by the test authority
        Untrusted,  // self-signed certificate for "localhost"
    };
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray location;  // Location header, for redirects
        int delayMs = 0;      // wait this long before answering
        // Send the body one byte at a time, this long apart (0: at once).
        int trickleMs = 0;
        // Leave out the Content-Length header: the body ends when the
        // connection closes.
        bool withoutLength = false;
        // A body of this many bytes made as it is sent (`generatedByte`),
        // in place of `body`: the server holds no copy of a large download.
        qint64 generatedSize = 0;
        // Send only this many body bytes, then wait for `resume()` before
        // the rest (negative: no pause).
        qint64 pauseAfter = -1;
        // A Content-Encoding header ("deflate"), whatever the client asked.
        QByteArray contentEncoding = QByteArray();
    };

    explicit HttpsTestServer(Identity identity = Identity::Trusted);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    void serve(const QString& path, Answer answer);
    void serve(const QString& path, const QByteArray& body) { serve(path, Answer{200, body, {}, 0}); }
    // Accept connections and never say anything, not even the TLS greeting.
    void setSilent(bool silent);
    // Sends the rest of every answer that waits at its `pauseAfter`.
    void resume();

    // Byte `index` of a generated body, and the SHA-256 digest (lower-case
    // hex) of a generated body of `size` bytes.
    static char generatedByte(qint64 index);
    static QString generatedDigest(qint64 size);

    quint16 port() const { return port_; }
    // "https://<host>:<port><path>"
    QString url(const QString& path, const QString& host = QStringLiteral("localhost")) const;
    // The paths requested so far, in order.
    QStringList requests() const;

    // The test authority's certificate, for the client to trust.
    static QString authorityFile();

private:
    class Listener;
    friend class Listener;
    bool lookUp(const QString& path, Answer* answer);
    bool silent();

    mutable std::mutex mutex_;
    QMap<QString, Answer> answers_;
    QStringList requests_;
    bool silent_ = false;
    Identity identity_;
    quint16 port_ = 0;
    QThread thread_;
    QObject* context_ = nullptr;  // lives in thread_
    Listener* listener_ = nullptr;
};

}  // namespace tarnwick::test
