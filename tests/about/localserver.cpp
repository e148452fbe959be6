/*
 * Supplies two servers on top of HttpTestServer that differ in the responder they hand it. One
 * maps the request path to a file under a folder and closes after each answer; the other looks the
 * path up in a table of routes and builds the answer from the route's JSON keys and body. Both
 * refuse methods other than GET and HEAD with 501. The responders run in the server's thread and
 * keep their own copies of the folder name and the routes.
 */
#include "localserver.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <map>
#include <memory>

namespace {

HttpAnswer emptyAnswer(int status, const QByteArray& reason = {}) {
    HttpAnswer answer;
    answer.status = status;
    answer.reason = reason;
    // An announced length of zero ends the answer without closing the connection.
    answer.announcedLength = 0;
    return answer;
}

// Both servers know GET and HEAD only.
bool supported(const HttpRequest& request) {
    return request.method == "GET" || request.method == "HEAD";
}

HttpAnswer unsupported(const HttpRequest& request) {
    return emptyAnswer(501, "Unsupported method ('" + request.method + "')");
}

// The file that a request's path names under the folder, found as Python's http.server finds it:
// without query and fragment, percent-decoded, ".." going up no further than the folder, and
// words that would name a drive or another folder on Windows passed over.
QString fileUnder(const QString& folder, const QByteArray& target) {
    // Cut before decoding, so that an encoded question mark stays in the name: "/a%3Fb?x=1" names
    // the file "a?b".
    const QByteArray path = target.split('?').first().split('#').first();
    QStringList words;
    for (const QString& word :
         QString::fromUtf8(QByteArray::fromPercentEncoding(path)).split('/', Qt::SkipEmptyParts)) {
        // "/../a/./b/../c.zip" becomes "a/c.zip": the first ".." finds nothing to remove, the
        // second removes "b".
        if (word == QStringLiteral("..")) {
            if (!words.isEmpty())
                words.removeLast();
        } else if (word != QStringLiteral(".") && !word.contains('\\') && !word.contains(':')) {
            words.append(word);
        }
    }
    return QDir(folder).filePath(words.join('/'));
}

HttpAnswer fileContent(const QString& fileName) {
    QFile file(fileName);
    // The path "/" leaves no words and names the folder itself, which is no file and so gets 404.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return emptyAnswer(404, "File not found");
    HttpAnswer answer;
    answer.body = file.readAll();
    answer.announcedLength = answer.body.size();
    return answer;
}

HttpAnswer fileAnswer(const QString& folder, const HttpRequest& request) {
    HttpAnswer answer =
        supported(request) ? fileContent(fileUnder(folder, request.path)) : unsupported(request);
    // Set on refusals and 404 answers as well, so each request to this server needs a new
    // connection.
    answer.version = "HTTP/1.0";
    answer.closes = true;
    return answer;
}

// An answer's keys with those for HEAD requests laid over them.
QJsonObject answerKeys(const Route& route, const QByteArray& method) {
    QJsonObject keys = route.answer;
    if (method == "HEAD") {
        // Without a "head" object this is empty and HEAD is answered like GET. With status 200 and
        // a "head" status of 404, GET gets 200 and HEAD 404.
        const QJsonObject head = keys.value(QStringLiteral("head")).toObject();
        for (auto key = head.begin(); key != head.end(); ++key)
            keys[key.key()] = key.value();
    }
    return keys;
}

HttpAnswer scriptedAnswer(const Route& route, const QByteArray& method) {
    const QJsonObject keys = answerKeys(route, method);
    HttpAnswer answer;
    answer.status = keys.value(QStringLiteral("status")).toInt(200);
    // Filled for HEAD too, so that the exact length is that of the GET body; HttpConnection leaves
    // the body itself out.
    answer.body = route.body;
    const QJsonValue length = keys.value(QStringLiteral("length"));
    if (length.isUndefined() || length == QStringLiteral("exact"))
        answer.announcedLength = answer.body.size();
    else if (length != QStringLiteral("none"))
        answer.announcedLength = length.toInteger();
    answer.location = keys.value(QStringLiteral("location")).toString().toUtf8();
    // When both keys are set, "drop" wins over "hold".
    if (keys.value(QStringLiteral("drop")).toBool())
        answer.cut = HttpAnswer::Cut::Drop;
    else if (keys.value(QStringLiteral("hold")).toBool())
        answer.cut = HttpAnswer::Cut::Hold;
    return answer;
}

HttpResponder scriptedResponder(const std::vector<Route>& routes) {
    // Shared, so that copies of the responder use one map.
    auto byPath = std::make_shared<std::map<QByteArray, Route>>();
    for (const Route& route : routes)
        (*byPath)[route.path.toUtf8()] = route;
    return [byPath](const HttpRequest& request) {
        if (!supported(request))
            return unsupported(request);
        // Compared undecoded and with its query, so "/a?x=1" does not find the route "/a".
        const auto route = byPath->find(request.path);
        return route == byPath->end() ? emptyAnswer(404)
                                      : scriptedAnswer(route->second, request.method);
    };
}

std::optional<TlsIdentity> identityFor(ScriptedServer::Transport transport) {
    if (transport == ScriptedServer::Transport::Plain)
        return std::nullopt;
    return TlsIdentity{loopbackCertificate(),
                       testSourceFolder() + QStringLiteral("/loopback-key.pem")};
}

} // namespace

FileServer::FileServer(const QString& folder)
    : HttpTestServer([folder](const HttpRequest& request) { return fileAnswer(folder, request); }) {
}

ScriptedServer::ScriptedServer(const std::vector<Route>& routes, Transport transport)
    : HttpTestServer(scriptedResponder(routes), identityFor(transport)) {}
