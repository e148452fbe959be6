// The HTTP client of the update check: blocking HEAD and GET requests that wait in a local event
// loop, so that the windows keep painting and reacting while a transfer runs.
#pragma once

#include "httptransfer.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

class THttpClient : public QObject {
    Q_OBJECT
public:
    explicit THttpClient(QObject* parent = nullptr);
    ~THttpClient() override;

    // One request at a time: a request while another runs raises HttpError. Failures raise
    // HttpError, an aborted request TransferCancelled.
    void Head(const QString& address);
    QByteArray Get(const QString& address);

    // The length that the last response announced; -1 when it announced none.
    qint64 ContentLength() const { return contentLength; }

    // Ends the running request, if any; the waiting Head or Get raises TransferCancelled.
    void abort();

signals:
    // When the answer's header has come (HEAD and GET alike) and after each piece of a body
    // received: the bytes of the body received so far.
    void Work(qint64 workCount);

private:
    enum class Method { Head, Get };

    QByteArray perform(Method method, const QString& address);
    QNetworkAccessManager& manager();
    void receive(QNetworkReply& reply, QByteArray& body);

    std::unique_ptr<QNetworkAccessManager> networkManager_;
    QPointer<QNetworkReply> runningReply_;
    bool cancelled_ = false;
    qint64 contentLength = -1;
};
