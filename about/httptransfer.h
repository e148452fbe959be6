// What the update check needs of HTTP, apart from how it is done: the client lives in a library
// of its own on Linux, loaded with the first transfer (see platform/latelibrary.h).
#pragma once

#include "platform/errors.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// No connection, an error status, a redirect (redirects are not followed) or a body cut short.
class HttpError : public platform::Error {
public:
    using Error::Error;
};

// The request was ended before its answer came: abort(), or the application is quitting.
class TransferCancelled : public platform::Error {
public:
    TransferCancelled() : Error("Die Übertragung wurde abgebrochen") {}
};

class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;

    // As THttpClient's Head, Get, ContentLength and abort.
    virtual void head(const QString& address) = 0;
    virtual QByteArray get(const QString& address) = 0;
    virtual qint64 contentLength() const = 0;
    virtual void abort() = 0;
    // Called as THttpClient's signal Work comes: the bytes of the body received so far.
    virtual void setWorkReport(std::function<void(qint64 workCount)> report) = 0;
};

// The program's HTTP client: linked into the program, or loaded from its library, which raises
// platform::Error when the library is missing.
std::unique_ptr<HttpTransfer> openHttpTransfer();

// The client itself, in the library that holds it.
std::unique_ptr<HttpTransfer> createHttpTransfer();
