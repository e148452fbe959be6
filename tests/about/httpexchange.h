// A request to the tests' HTTP server and how it is answered.
#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <optional>
#include <utility>

struct HttpRequest {
    QByteArray method;
    QByteArray path; // as the request line has it, query included
    QByteArray version;
    QList<std::pair<QByteArray, QByteArray>> headers; // names in lower case
};

// How a request is answered.
struct HttpAnswer {
    // What becomes of the body after its first half.
    enum class Cut {
        None,
        Hold, // waits until release() or the client goes away
        Drop, // the connection closes
    };

    int status = 200;
    QByteArray reason; // empty: the usual phrase of the status
    QByteArray version = "HTTP/1.1";
    std::optional<qint64> announcedLength; // the Content-Length header; none: none is sent
    QByteArray location;                   // a Location header, if not empty
    QByteArray body;                       // sent for GET only
    Cut cut = Cut::None;
    bool closes = false; // the connection closes after this answer
};

using HttpResponder = std::function<HttpAnswer(const HttpRequest&)>;
