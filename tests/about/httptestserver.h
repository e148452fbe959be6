// An HTTP/1.1 server on 127.0.0.1 for the tests, plain or with TLS, started by the test and
// stopped with it. It runs in a thread of its own: the program's HTTP client waits for its answer
// in the test's thread, so the server must not need that thread's event loop.
#pragma once

#include "httpexchange.h"

#include <QJsonArray>
#include <QMutex>
#include <QString>

#include <memory>
#include <optional>

// The PEM files of a TLS server's certificate and private key.
struct TlsIdentity {
    QString certificateFile;
    QString keyFile;
};

// The requests a server has had, written in its thread and read in the test's.
class RequestLog {
public:
    void append(const HttpRequest& request);
    QJsonArray entries() const;

private:
    mutable QMutex mutex_;
    QJsonArray entries_;
};

class HttpTestServer {
public:
    // The responder is called in the server's thread. Throws std::runtime_error when the server
    // cannot listen or its TLS files cannot be read.
    explicit HttpTestServer(HttpResponder responder,
                            const std::optional<TlsIdentity>& tls = std::nullopt);
    // Ends every connection, held ones included.
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    QString address(const QString& scheme = QStringLiteral("http")) const;

    // Lets the longest held body go on, or else the next body to be held.
    void release();

    // The requests so far, each logged before it was answered: method, path, version, headers
    // (lower-case names).
    QJsonArray requests() const { return log_.entries(); }
    int requestCount(const QString& method, const QString& path) const;

private:
    class Thread;

    RequestLog log_;
    std::unique_ptr<Thread> thread_;
    quint16 port_ = 0;
};
