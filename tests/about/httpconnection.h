// One client connection of the tests' HTTP server, in the server's thread: reads the requests one
// after the other and writes their answers, holding or dropping a body where the answer says so.
#pragma once

#include "httpexchange.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <deque>

class QTcpSocket;
class HttpConnection;

// The bodies held until the test releases them. A release with none held lets the next one go
// on at once, as the test may release before the server has come to hold.
class HeldBodies {
public:
    void hold(HttpConnection& connection) { held_.push_back(&connection); }
    void forget(const HttpConnection& connection);
    // Whether a release waits for the next body to be held; takes it.
    bool takeRelease();
    void release();

private:
    std::deque<HttpConnection*> held_;
    bool releasePending_ = false;
};

class HttpConnection : public QObject {
public:
    // Takes the socket; deletes itself when the client goes away.
    HttpConnection(QTcpSocket* socket, const HttpResponder& responder, HeldBodies& heldBodies,
                   QObject* parent);
    ~HttpConnection() override;

    // Sends the rest of the held body.
    void resume();

private:
    void serve();
    void answer(const HttpRequest& request);
    void hold();
    void sendRest();
    void end();

    QTcpSocket* socket_;
    const HttpResponder& responder_;
    HeldBodies& heldBodies_;
    QTimer holdLimit_;
    QByteArray received_;
    QByteArray rest_; // of the body being sent
    bool held_ = false;
    bool closes_ = false;
    bool closing_ = false;
};
