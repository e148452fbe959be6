/*
 * Runs a plain or TLS listener in a thread of its own and logs each request before the responder
 * answers it. The constructor starts the thread and blocks until run has built a ServerCore there
 * and reported either its port or the exception that kept it from listening. Later calls from the
 * test's thread are posted to the core's context object, so sockets and held bodies are touched
 * only in the server's thread. The request log is read directly from the test's thread and is
 * therefore guarded by a mutex.
 */
#include "httptestserver.h"

#include "httpconnection.h"

#include <QFile>
#include <QJsonObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QThread>

#include <future>
#include <stdexcept>
#include <utility>

namespace {

// Runs in the server's thread; what it throws reaches the test through the promise in Thread::run.
QSslConfiguration tlsConfiguration(const TlsIdentity& identity) {
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(identity.certificateFile);
    QFile keyFile(identity.keyFile);
    if (certificates.isEmpty() || !keyFile.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + identity.certificateFile.toStdString() + " or " +
                                 identity.keyFile.toStdString());
    const QSslKey key(&keyFile, QSsl::Rsa);
    if (key.isNull())
        throw std::runtime_error("no RSA key in " + identity.keyFile.toStdString());
    QSslConfiguration configuration;
    configuration.setLocalCertificate(certificates.first());
    configuration.setPrivateKey(key);
    // The client is not asked for a certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

std::unique_ptr<QTcpServer> listener(const std::optional<TlsIdentity>& tls) {
    if (!tls)
        return std::make_unique<QTcpServer>();
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tlsConfiguration(*tls));
    return server;
}

} // namespace

void RequestLog::append(const HttpRequest& request) {
    QJsonObject headers;
    // A header that comes twice keeps only its last value here, as the name is the key.
    for (const auto& [name, value] : request.headers)
        headers[QString::fromLatin1(name)] = QString::fromLatin1(value);
    const QJsonObject entry{{QStringLiteral("method"), QString::fromLatin1(request.method)},
                            {QStringLiteral("path"), QString::fromLatin1(request.path)},
                            {QStringLiteral("version"), QString::fromLatin1(request.version)},
                            {QStringLiteral("headers"), headers}};
    const QMutexLocker lock(&mutex_);
    entries_.append(entry);
}

QJsonArray RequestLog::entries() const {
    const QMutexLocker lock(&mutex_);
    // The copy is made under the lock, so the caller can go through it while the server keeps
    // appending.
    return entries_;
}

// The server's objects, made, used and destroyed in its thread.
class ServerCore {
public:
    ServerCore(HttpResponder responder, RequestLog& log)
        : responder_([responder = std::move(responder), &log](const HttpRequest& request) {
              // Logged first, so that a test holding the answer also finds its request in the log.
              log.append(request);
              return responder(request);
          }) {}

    // The port.
    quint16 listen(const std::optional<TlsIdentity>& tls) {
        server_ = listener(tls);
        // Once a TLS connection's handshake is done.
        QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, &connections_,
                         [this] { accept(); });
        // No port is given, so the system picks a free one and serverPort has to be asked for it.
        if (!server_->listen(QHostAddress::LocalHost))
            throw std::runtime_error("the test server cannot listen: " +
                                     server_->errorString().toStdString());
        return server_->serverPort();
    }

    void release() { heldBodies_.release(); }

    // Posts calls to the server's thread.
    QObject& context() { return connections_; }

private:
    void accept() {
        // Takes every pending connection, as one signal may find several waiting. Each
        // HttpConnection belongs to connections_ until it deletes itself.
        while (QTcpSocket* socket = server_->nextPendingConnection())
            new HttpConnection(socket, responder_, heldBodies_, &connections_);
    }

    const HttpResponder responder_;
    HeldBodies heldBodies_;
    // Declared after what the connections use, so that they are gone before it.
    QObject connections_;
    // Destroyed before the connections; their sockets survive that because each HttpConnection has
    // become its socket's parent.
    std::unique_ptr<QTcpServer> server_;
};

class HttpTestServer::Thread : public QThread {
public:
    Thread(HttpResponder responder, const std::optional<TlsIdentity>& tls, RequestLog& log)
        : responder_(std::move(responder)), tls_(tls), log_(log) {}

    ~Thread() override {
        // Null when listening failed; run has then ended by itself. Otherwise the posted quit
        // waits in the queue until exec takes it, so it is not lost if run has told the port but
        // not yet entered exec.
        if (core_ != nullptr)
            QMetaObject::invokeMethod(&core_->context(), [] { QThread::currentThread()->quit(); });
        // Needed before the members go, since run uses them.
        wait();
    }
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Waits until the server listens; its port.
    quint16 startListening() {
        std::future<quint16> port = listening_.get_future();
        start();
        // Rethrows in the test's thread whatever listen threw.
        return port.get();
    }

    void release() {
        ServerCore* core = core_;
        QMetaObject::invokeMethod(&core->context(), [core] { core->release(); });
    }

protected:
    void run() override {
        // Lives on this thread's stack, so its connections are also closed and destroyed here once
        // exec returns.
        ServerCore core(std::move(responder_), log_);
        try {
            const quint16 port = core.listen(tls_);
            // Fulfilling the promise makes this write visible to the thread that gets the port, so
            // core_ needs no lock.
            core_ = &core;
            listening_.set_value(port);
        } catch (...) {
            listening_.set_exception(std::current_exception());
            return;
        }
        exec();
    }

private:
    HttpResponder responder_;
    std::optional<TlsIdentity> tls_;
    RequestLog& log_;
    std::promise<quint16> listening_;
    ServerCore* core_ = nullptr; // while the thread runs; set before the port is told
};

// log_ is declared before thread_ and so outlives the thread that writes to it.
HttpTestServer::HttpTestServer(HttpResponder responder, const std::optional<TlsIdentity>& tls)
    : thread_(std::make_unique<Thread>(std::move(responder), tls, log_)),
      port_(thread_->startListening()) {}

// Defined here because unique_ptr needs the complete Thread to delete it.
HttpTestServer::~HttpTestServer() = default;

QString HttpTestServer::address(const QString& scheme) const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(port_);
}

void HttpTestServer::release() {
    thread_->release();
}

// The path must match whole, query included: "/a?x=1" does not count for "/a".
int HttpTestServer::requestCount(const QString& method, const QString& path) const {
    int count = 0;
    for (const QJsonValue& request : requests()) {
        if (request[QStringLiteral("method")] == method && request[QStringLiteral("path")] == path)
            ++count;
    }
    return count;
}
