/*
 * Turns the bytes of one client socket into requests and writes the responder's answers in the
 * order the requests came. Arriving data goes to serve, which cuts complete heads out of the
 * buffer and passes each to answer; that writes the head and the first part of the body, then
 * sends the rest or holds it. While a body is held no further request is parsed; resume, called by
 * a release or the timer, sends the rest and returns to serve. HeldBodies stores plain pointers,
 * so a connection must leave the list before it is gone.
 */
#include "httpconnection.h"

#include <QTcpSocket>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

namespace {

// A held body goes on by itself after this, so that a test that forgets to release ends.
constexpr std::chrono::seconds holdLimit{120};

const QByteArray headEnd = "\r\n\r\n";

std::optional<std::pair<QByteArray, QByteArray>> parseHeader(const QByteArray& line) {
    const qsizetype colon = line.indexOf(':');
    // An empty name (colon at position 0) is refused like a missing colon.
    if (colon <= 0)
        return std::nullopt;
    return std::pair{line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()};
}

// The request line and header lines of one request; nothing if they are not HTTP.
std::optional<HttpRequest> parseRequest(const QByteArray& head) {
    // Splitting at the line feed leaves the carriage return on each line; the trimming below
    // removes it.
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> words = lines.first().trimmed().split(' ');
    // Two spaces in a row yield an empty fourth word, so such a line is refused too.
    if (words.size() != 3 || !words[2].startsWith("HTTP/"))
        return std::nullopt;
    HttpRequest request{words[0], words[1], words[2], {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const auto header = parseHeader(lines[i].trimmed());
        if (!header)
            return std::nullopt;
        request.headers.append(*header);
    }
    return request;
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    default:
        return "Status";
    }
}

QByteArray headOf(const HttpAnswer& answer, bool closes) {
    QByteArray head = answer.version + ' ' + QByteArray::number(answer.status) + ' ' +
                      (answer.reason.isEmpty() ? reasonPhrase(answer.status) : answer.reason) +
                      "\r\n";
    if (answer.announcedLength)
        head += "Content-Length: " + QByteArray::number(*answer.announcedLength) + "\r\n";
    if (closes)
        head += "Connection: close\r\n";
    if (!answer.location.isEmpty())
        head += "Location: " + answer.location + "\r\n";
    return head + "Content-Type: application/octet-stream\r\n\r\n";
}

// Whether the client wants the connection closed after the answer.
bool clientCloses(const HttpRequest& request) {
    QByteArray connection;
    for (const auto& [name, value] : request.headers) {
        if (name == "connection")
            connection = value.toLower();
    }
    // HTTP/1.1 keeps the connection unless told to close, HTTP/1.0 closes it unless told to keep
    // it.
    return connection == "close" || (request.version == "HTTP/1.0" && connection != "keep-alive");
}

HttpAnswer badRequest() {
    HttpAnswer answer;
    answer.status = 400;
    answer.announcedLength = 0;
    answer.closes = true;
    return answer;
}

} // namespace

void HeldBodies::forget(const HttpConnection& connection) {
    held_.erase(std::remove(held_.begin(), held_.end(), &connection), held_.end());
}

bool HeldBodies::takeRelease() {
    return std::exchange(releasePending_, false);
}

void HeldBodies::release() {
    if (held_.empty()) {
        // A flag, not a count: two releases with nothing held let only one later body through.
        releasePending_ = true;
        return;
    }
    HttpConnection* connection = held_.front();
    // Removed before resume, which may serve the next request and queue the same connection again
    // at the back.
    held_.pop_front();
    connection->resume();
}

HttpConnection::HttpConnection(QTcpSocket* socket, const HttpResponder& responder,
                               HeldBodies& heldBodies, QObject* parent)
    : QObject(parent), socket_(socket), responder_(responder), heldBodies_(heldBodies) {
    // The socket now lives and dies with this object, no longer with the server that accepted it.
    socket_->setParent(this);
    holdLimit_.setSingleShot(true);
    holdLimit_.setInterval(holdLimit);
    connect(&holdLimit_, &QTimer::timeout, this, &HttpConnection::resume);
    connect(socket_, &QTcpSocket::readyRead, this, &HttpConnection::serve);
    connect(socket_, &QTcpSocket::disconnected, this, &HttpConnection::end);
    // A request may have come with the connection.
    serve();
}

HttpConnection::~HttpConnection() {
    heldBodies_.forget(*this);
}

void HttpConnection::serve() {
    received_ += socket_->readAll();
    while (!held_ && !closing_) {
        // A head may arrive in pieces, and several may arrive at once: an incomplete one stays in
        // the buffer until more data comes.
        const qsizetype end = received_.indexOf(headEnd);
        if (end < 0)
            return;
        const std::optional<HttpRequest> request = parseRequest(received_.left(end));
        received_.remove(0, end + headEnd.size());
        if (request) {
            answer(*request);
        } else {
            closes_ = true;
            socket_->write(headOf(badRequest(), closes_));
            sendRest();
        }
    }
}

void HttpConnection::answer(const HttpRequest& request) {
    const HttpAnswer answer = responder_(request);
    // A HEAD request gets the same head as GET, announced length included, but no body and
    // therefore no cut.
    const bool withBody = request.method != "HEAD";
    // Without a length only the end of the connection ends the body.
    closes_ = answer.closes || !answer.announcedLength || clientCloses(request);
    socket_->write(headOf(answer, closes_));
    const HttpAnswer::Cut cut = withBody ? answer.cut : HttpAnswer::Cut::None;
    const QByteArray body = withBody ? answer.body : QByteArray();
    // With a cut, a body of 5 bytes is sent as 2 now and 3 in rest_; without one, rest_ stays
    // empty.
    const qsizetype sent = cut == HttpAnswer::Cut::None ? body.size() : body.size() / 2;
    socket_->write(body.left(sent));
    rest_ = body.mid(sent);
    // The head is already written, so a drop by itself is not announced by a "Connection: close"
    // header.
    if (cut == HttpAnswer::Cut::Drop) {
        rest_.clear();
        closes_ = true;
    } else if (cut == HttpAnswer::Cut::Hold && !heldBodies_.takeRelease()) {
        hold();
        return;
    }
    sendRest();
}

void HttpConnection::hold() {
    held_ = true;
    heldBodies_.hold(*this);
    holdLimit_.start();
}

void HttpConnection::resume() {
    if (!held_)
        return;
    held_ = false;
    holdLimit_.stop();
    heldBodies_.forget(*this);
    sendRest();
    // Requests that came while the body was held.
    serve();
}

void HttpConnection::sendRest() {
    socket_->write(std::exchange(rest_, QByteArray()));
    if (closes_) {
        // Stops the loop in serve, so that requests still in the buffer get no answer.
        // disconnectFromHost first lets the written bytes go out.
        closing_ = true;
        socket_->disconnectFromHost();
    }
}

void HttpConnection::end() {
    held_ = false;
    heldBodies_.forget(*this);
    // Deferred because the socket can report its disconnection from within disconnectFromHost,
    // while sendRest and serve are still running on this object.
    deleteLater();
}
