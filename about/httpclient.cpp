#include "httpclient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>

namespace {

// A length that a server announces is no promise: beyond this the body grows as it comes.
constexpr qint64 largestReservation = qint64{1} << 30;

QNetworkRequest requestFor(const QString& address) {
    QNetworkRequest request{QUrl(address)};
    request.setRawHeader("Accept", "text/html, */*");
    // The bytes as the server keeps them: the announced length and the progress count the file.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Marvosch's Program"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return request;
}

qint64 announcedLength(const QNetworkReply& reply) {
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : -1;
}

void throwOnFailure(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300) {
        const QString reason =
            reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        throw HttpError(QStringLiteral("Der Server antwortet mit HTTP-Status %1 %2")
                            .arg(status)
                            .arg(reason)
                            .toStdString());
    }
    if (reply.error() != QNetworkReply::NoError)
        throw HttpError(QStringLiteral("Fehler bei der Verbindung mit dem Server: %1")
                            .arg(reply.errorString())
                            .toStdString());
}

// The reply whose answer is being waited for, cleared again however the wait ends.
class RunningReply {
public:
    RunningReply(QPointer<QNetworkReply>& slot, QNetworkReply* reply) : slot_(slot) {
        slot_ = reply;
    }
    ~RunningReply() { slot_ = nullptr; }
    RunningReply(const RunningReply&) = delete;
    RunningReply& operator=(const RunningReply&) = delete;

private:
    QPointer<QNetworkReply>& slot_;
};

} // namespace

THttpClient::THttpClient(QObject* parent) : QObject(parent) {}

THttpClient::~THttpClient() = default;

void THttpClient::Head(const QString& address) {
    perform(Method::Head, address);
}

QByteArray THttpClient::Get(const QString& address) {
    return perform(Method::Get, address);
}

void THttpClient::abort() {
    if (!runningReply)
        return;
    cancelled = true;
    runningReply->abort();
}

QNetworkAccessManager& THttpClient::manager() {
    // Made on first use: most dialogs never talk to the server.
    if (!networkManager) {
        networkManager = std::make_unique<QNetworkAccessManager>();
        networkManager->setProxy(QNetworkProxy::NoProxy);
    }
    return *networkManager;
}

QByteArray THttpClient::perform(Method method, const QString& address) {
    if (runningReply)
        throw HttpError("Es läuft bereits eine Übertragung");
    const QNetworkRequest request = requestFor(address);
    QByteArray body;
    const std::unique_ptr<QNetworkReply> reply(method == Method::Head ? manager().head(request)
                                                                      : manager().get(request));
    const RunningReply running(runningReply, reply.get());
    cancelled = false;
    if (method == Method::Get) {
        connect(reply.get(), &QNetworkReply::metaDataChanged, this, [&body, &reply] {
            const qint64 announced = announcedLength(*reply);
            if (announced > 0 && announced <= largestReservation)
                body.reserve(announced);
        });
    }
    connect(reply.get(), &QNetworkReply::readyRead, this,
            [this, &body, &reply] { receive(*reply, body); });
    QEventLoop loop;
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    if (cancelled || !reply->isFinished()) {
        reply->abort();
        throw TransferCancelled();
    }
    receive(*reply, body);
    contentLength = announcedLength(*reply);
    throwOnFailure(*reply);
    return body;
}

void THttpClient::receive(QNetworkReply& reply, QByteArray& body) {
    const qint64 available = reply.bytesAvailable();
    if (available <= 0)
        return;
    const qsizetype received = body.size();
    body.resize(received + available);
    const qint64 read = reply.read(body.data() + received, available);
    body.resize(received + std::max<qint64>(read, 0));
    emit Work(body.size());
}
