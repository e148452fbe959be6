// The update-check tests' own HTTP servers, byte for byte on the wire: what the scripted and the
// file server answer, keeping the connection, holding, releasing and dropping a body, and ending
// with a connection still held. A raw client in the test's thread talks to the server in its own.
#include "localserver.h"

#include "tempdir.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The path goes out exactly as written, escapes and dots included. Each extra header must bring
// its own line end, because the last \r\n here is the blank line that ends the request.
QByteArray get(const char* path, const QByteArray& headers = {}) {
    return "GET " + QByteArray(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

// Blocking in the test's thread, which the server does not need.
class RawClient {
public:
    explicit RawClient(const HttpTestServer& server) {
        socket_.connectToHost(QHostAddress::LocalHost, QUrl(server.address()).port());
        // Throwing ends the test at once with a message; going on would only let every later read
        // run into its ten seconds.
        if (!socket_.waitForConnected(10000))
            throw std::runtime_error("no connection to the test server");
    }

    void send(const QByteArray& bytes) {
        // The write only fills the socket's buffer. No event loop runs in this thread, so the wait
        // after it is what sends the bytes.
        socket_.write(bytes);
        socket_.waitForBytesWritten(10000);
    }

    // What comes until the server closes the connection, or nothing more comes for a while.
    QByteArray readToEnd() {
        // The wait fails when the server closes or when ten seconds pass without data, and either
        // ends the loop.
        while (socket_.state() == QAbstractSocket::ConnectedState &&
               socket_.waitForReadyRead(10000))
            received_ += socket_.readAll();
        // Bytes that arrived together with the close are still in the socket and are fetched here;
        // the exchange leaves the buffer empty for the next read.
        return std::exchange(received_, QByteArray()) + socket_.readAll();
    }

    // At least the given count of bytes, or what came until the connection ended.
    QByteArray read(qsizetype count) {
        // Bytes already in the socket are asked for first: no new arrival announces them, so
        // waiting would last the full ten seconds.
        while (received_.size() < count &&
               (socket_.bytesAvailable() > 0 || socket_.waitForReadyRead(10000)))
            received_ += socket_.readAll();
        // Whatever came beyond the count stays in received_ for the next call. Reading 10 of 15
        // bytes leaves 5.
        const QByteArray result = received_.left(count);
        received_.remove(0, result.size());
        return result;
    }

    // Whether anything more comes within a moment.
    bool quiet() { return socket_.bytesAvailable() == 0 && !socket_.waitForReadyRead(300); }

    // The socket notices the server's closing during the calls that wait, so this tells the truth
    // only after a read or quiet().
    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }

    // The abort drops the connection at once, the way a client goes that no longer wants its
    // answer.
    void close() { socket_.abort(); }

private:
    QTcpSocket socket_;
    QByteArray received_;
};

// The answers are compared byte for byte, so the order counts: the given headers, each with its
// line end, then Content-Type as the last one.
QByteArray head(const QByteArray& statusLine, const QByteArray& headers) {
    return statusLine + "\r\n" + headers + "Content-Type: application/octet-stream\r\n\r\n";
}

struct WireCase {
    const char* name;
    QByteArray request;
    QByteArray response;
};

TEST(ScriptedServerAnswers, AsTheRouteSaysOnTheWire) {
    const QByteArray body = "0123456789";
    ScriptedServer server({
        {"/exact", answer({}), body},
        {"/none", answer({{"length", "none"}}), body},
        {"/big", answer({{"head", answer({{"length", 4294967396.0}, {"status", 500}})}}), body},
        {"/moved", answer({{"status", 302}, {"location", "/target"}}), {}},
        {"/empty", answer({{"status", 404}}), {}},
    });
    // The same line serves twice, as a header of the request and as the one expected back in the
    // answer.
    const QByteArray close = "Connection: close\r\n";
    // The case without a length sends no Connection: close and still gets one back, since only the
    // close can end that body. A query counts as part of the path, which makes /exact?x an unknown
    // one.
    const WireCase cases[] = {
        {"exact", get("/exact", close),
         head("HTTP/1.1 200 OK", "Content-Length: 10\r\n" + close) + body},
        {"no length: the end of the connection ends the body", get("/none"),
         head("HTTP/1.1 200 OK", close) + body},
        {"HEAD takes the head keys", "HEAD /big HTTP/1.1\r\nConnection: close\r\n\r\n",
         head("HTTP/1.1 500 Internal Server Error", "Content-Length: 4294967396\r\n" + close)},
        {"GET does not", get("/big", close),
         head("HTTP/1.1 200 OK", "Content-Length: 10\r\n" + close) + body},
        {"redirect", get("/moved", close),
         head("HTTP/1.1 302 Found", "Content-Length: 0\r\n" + close + "Location: /target\r\n")},
        {"a status of the route", get("/empty", close),
         head("HTTP/1.1 404 Not Found", "Content-Length: 0\r\n" + close)},
        {"another path", get("/exact?x", close),
         head("HTTP/1.1 404 Not Found", "Content-Length: 0\r\n" + close)},
        {"another method", "POST /exact HTTP/1.1\r\nConnection: close\r\n\r\n",
         head("HTTP/1.1 501 Unsupported method ('POST')", "Content-Length: 0\r\n" + close)},
        {"no HTTP", "hallo\r\n\r\n",
         head("HTTP/1.1 400 Bad Request", "Content-Length: 0\r\n" + close)},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every answer in the table closes its connection, so each case needs a new one and
        // readToEnd returns without sitting out its wait.
        RawClient client(server);
        client.send(c.request);
        EXPECT_EQ(client.readToEnd(), c.response);
    }
    const QJsonArray requests = server.requests();
    // Nine cases leave eight records: unknown paths and the unsupported POST are recorded, only
    // the line that is no HTTP is not.
    ASSERT_EQ(requests.size(), static_cast<qsizetype>(std::size(cases)) - 1)
        << "all but the one that is no HTTP";
    EXPECT_EQ(requests[0].toObject(),
              answer({{"method", "GET"},
                      {"path", "/exact"},
                      {"version", "HTTP/1.1"},
                      {"headers", answer({{"host", "127.0.0.1"}, {"connection", "close"}})}}));
    EXPECT_EQ(server.requestCount("HEAD", "/big"), 1);
    EXPECT_EQ(server.requestCount("GET", "/big"), 1);
}

TEST(ScriptedServerAnswers, OneConnectionCarriesRequestAfterRequest) {
    ScriptedServer server({{"/a", answer({}), QByteArray("eins")}});
    RawClient client(server);
    const QByteArray expected = head("HTTP/1.1 200 OK", "Content-Length: 4\r\n") + "eins";
    // Both requests leave in one write, so the server finds the second in its buffer behind the
    // first and must answer them in order.
    client.send(get("/a") + get("/a"));
    // The connection stays open, so the read goes by count; readToEnd would wait ten seconds for
    // an end that does not come.
    EXPECT_EQ(client.read(2 * expected.size()), expected + expected);
    client.send(get("/a"));
    EXPECT_EQ(client.read(expected.size()), expected);
    EXPECT_TRUE(client.connected());
    EXPECT_EQ(server.requestCount("GET", "/a"), 3);
}

// A held or dropped body stops after its first half.
class CutBodies : public ::testing::Test {
protected:
    // The server below is built from body, so body has to be declared before it.
    QByteArray body = sampleBytes(100000);
    // A held or dropped answer still announces all 100000 bytes; only what follows the header is
    // cut, after 50000.
    QByteArray header = head("HTTP/1.1 200 OK", "Content-Length: 100000\r\n");
    ScriptedServer server{
        {{"/held", answer({{"hold", true}}), body}, {"/dropped", answer({{"drop", true}}), body}}};

    // Sends the request and reads the first half of the answer's body.
    void readFirstHalf(RawClient& client, const char* path) {
        client.send(get(path));
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(client.read(header.size() + body.size() / 2),
                  header + body.left(body.size() / 2));
    }
};

TEST_F(CutBodies, AHeldBodyGoesOnWhenReleasedAndTheConnectionStays) {
    RawClient client(server);
    readFirstHalf(client, "/held");
    // The silence shows that the server is really holding, not just slow with the second half.
    EXPECT_TRUE(client.quiet());
    server.release();
    EXPECT_EQ(client.read(body.size() / 2), body.mid(body.size() / 2));
    EXPECT_TRUE(client.quiet());
    EXPECT_TRUE(client.connected());
}

TEST_F(CutBodies, AReleaseBeforeTheHoldLetsTheNextBodyThroughAndOnlyThatOne) {
    // No body is held yet, so this release is kept for the next one that would be.
    server.release();
    RawClient first(server);
    first.send(get("/held"));
    EXPECT_EQ(first.read(header.size() + body.size()), header + body);
    RawClient second(server);
    // The first client has used up the release, so the same path holds again.
    readFirstHalf(second, "/held");
    EXPECT_TRUE(second.quiet());
}

TEST_F(CutBodies, AReleaseGoesToTheLongestHeldClientThatIsStillThere) {
    // Each client reads its half before the next one connects, which fixes the order of holding:
    // gone, first, second.
    RawClient gone(server);
    readFirstHalf(gone, "/held");
    RawClient first(server);
    readFirstHalf(first, "/held");
    RawClient second(server);
    readFirstHalf(second, "/held");
    gone.close();
    // A round trip after the client went: the server has seen it go before the release comes.
    RawClient probe(server);
    // The fixture has no route /other; the 404 will do, as only the finished exchange matters
    // here.
    probe.send(get("/other", "Connection: close\r\n"));
    probe.readToEnd();
    server.release();
    // The release passes over the closed client and frees first, now the longest held; one release
    // frees one client, so second stays quiet.
    EXPECT_EQ(first.read(body.size() / 2), body.mid(body.size() / 2));
    EXPECT_TRUE(second.quiet());
}

TEST_F(CutBodies, ADroppedBodyEndsTheConnection) {
    RawClient client(server);
    readFirstHalf(client, "/dropped");
    EXPECT_EQ(client.readToEnd(), QByteArray());
    EXPECT_FALSE(client.connected());
}

TEST_F(CutBodies, TheServerEndsWithABodyHeld) {
    // This server is separate from the fixture's and on the heap, so that it can be destroyed
    // while its client is still connected.
    auto held = std::make_unique<ScriptedServer>(
        std::vector<Route>{{"/held", answer({{"hold", true}}), body}});
    RawClient client(*held);
    readFirstHalf(client, "/held");
    // No release has come. A destructor that waited for one would hang the test here.
    held.reset();
    EXPECT_EQ(client.readToEnd(), QByteArray());
    EXPECT_FALSE(client.connected());
}

TEST(FileServerAnswers, TheFilesOfItsFolderAndNothingElse) {
    const TempDir root;
    std::filesystem::create_directories(root / "site" / "download");
    writeBytes(root / "site" / "download" / "brennwerk.ver", "1,05\r\n");
    // The file really exists beside the served folder, so a 404 for the paths above it means they
    // were refused and not that nothing was there.
    writeBytes(root / "secret.txt", "geheim");
    FileServer server(QString::fromStdString((root / "site").string()));
    // The HEAD case expects this header alone: 6 is announced, the size of 1,05 with its line end,
    // and no body follows.
    const QByteArray found = "HTTP/1.0 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n"
                             "Content-Type: application/octet-stream\r\n\r\n";
    const QByteArray missing = "HTTP/1.0 404 File not found\r\nContent-Length: 0\r\nConnection: "
                               "close\r\nContent-Type: application/octet-stream\r\n\r\n";
    // Escapes are decoded (%62 is b) and the query is cut off before the file is looked up. Dots
    // are fine as long as the path ends inside the folder, and a folder itself counts as no file.
    const WireCase cases[] = {
        {"a file", get("/download/brennwerk.ver"), found + "1,05\r\n"},
        {"its head", "HEAD /download/brennwerk.ver HTTP/1.1\r\n\r\n", found},
        {"query and escapes", get("/download/%62rennwerk.ver?v=2#x"), found + "1,05\r\n"},
        {"dots", get("/download/./../download/brennwerk.ver"), found + "1,05\r\n"},
        {"no such file", get("/download/brennwerk.zip"), missing},
        {"a folder", get("/download/"), missing},
        {"above the folder", get("/../secret.txt"), missing},
        {"above, escaped", get("/%2e%2e/secret.txt"), missing},
        {"above, backslashed", get("/download/..%5c..%5csecret.txt"), missing},
        {"another method", "DELETE /download/brennwerk.ver HTTP/1.1\r\n\r\n",
         "HTTP/1.0 501 Unsupported method ('DELETE')\r\nContent-Length: 0\r\nConnection: "
         "close\r\nContent-Type: application/octet-stream\r\n\r\n"},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(server);
        client.send(c.request);
        EXPECT_EQ(client.readToEnd(), c.response);
        // The request is HTTP/1.1 and does not ask for the close; the server answers as HTTP/1.0
        // and closes all the same.
        EXPECT_FALSE(client.connected());
    }
}

} // namespace
