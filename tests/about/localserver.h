// HTTP servers on 127.0.0.1 for the update-check tests, started by the test and stopped with it,
// each in a thread of its own (httptestserver.h): a plain file server for a folder, and the
// scripted server for what a file server cannot do (no Content-Length, error statuses, held or
// dropped bodies, redirects, TLS).
#pragma once

#include "httptestserver.h"

#include <QByteArray>
#include <QFileInfo>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

// The folder of the about tests' sources, where the server's certificate lies.
inline QString testSourceFolder() {
    return QFileInfo(QString::fromUtf8(BRENNWERK_TEST_DATA "/../about")).absoluteFilePath();
}

inline QString loopbackCertificate() {
    return testSourceFolder() + QStringLiteral("/loopback-cert.pem");
}

// GET and HEAD of the files under a folder, answered as Python's http.server answers them:
// HTTP/1.0, the connection closed after each answer, 404 for what is no file there. A path never
// leads out of the folder.
class FileServer : public HttpTestServer {
public:
    explicit FileServer(const QString& folder);
};

// One path of the scripted server and how it is answered; the keys of the answer:
//   status    HTTP status (default 200)
//   length    "exact" (default), "none" (no Content-Length; the connection closes after the
//             body) or a number announced whatever the body is
//   location  a Location header (for redirects)
//   hold      after half of the body, wait until release() or the client goes away
//   drop      after half of the body, close the connection
//   head      keys that replace the above for HEAD requests (e.g. another announced length)
// Other paths get 404.
struct Route {
    QString path;
    QJsonObject answer;
    QByteArray body;
};

// An answer's keys as a list: answer({{"status", 404}}).
inline QJsonObject answer(std::initializer_list<std::pair<QString, QJsonValue>> fields) {
    QJsonObject object;
    for (const auto& [key, value] : fields)
        object[key] = value;
    return object;
}

class ScriptedServer : public HttpTestServer {
public:
    enum class Transport { Plain, Tls };

    explicit ScriptedServer(const std::vector<Route>& routes,
                            Transport transport = Transport::Plain);
};

// Bytes that differ from position to position, so that a shifted or cut body shows.
inline QByteArray sampleBytes(qsizetype size) {
    QByteArray bytes(size, '\0');
    quint32 state = 2463534242u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state & 0xFF);
    }
    return bytes;
}
