// The update check's HTTP client against real servers on 127.0.0.1.
#include "localserver.h"

#include "about/httpclient.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The progress reports of one client.
struct Reports {
    // The lambda keeps this object's address for as long as the client lives, so a Reports has to
    // stay where it was made and outlive the requests it counts.
    explicit Reports(THttpClient& client) {
        QObject::connect(&client, &THttpClient::Work,
                         [this](qint64 count) { counts.push_back(count); });
    }
    std::vector<qint64> counts;
};

TEST(HttpClient, SendsTheProgramsHeadersOverHttp11) {
    ScriptedServer server({{"/download/brennwerk.ver", answer({}), QByteArray("1,05\r\n")}});
    THttpClient client;
    const QString address = server.address() + "/download/brennwerk.ver";
    client.Head(address);
    EXPECT_EQ(client.Get(address), QByteArray("1,05\r\n"));

    // The list keeps the order of arrival, which is why entry 0 must be the HEAD and entry 1 the
    // GET.
    const QJsonArray requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0]["method"], "HEAD");
    EXPECT_EQ(requests[1]["method"], "GET");
    for (const QJsonValue& request : requests) {
        // The server files header names in lower case, so they are looked up that way whatever
        // case the client sent.
        const QJsonValue headers = request["headers"];
        EXPECT_EQ(request["version"], "HTTP/1.1");
        EXPECT_EQ(headers["accept"], "text/html, */*");
        EXPECT_EQ(headers["user-agent"], "Marvosch's Program");
        EXPECT_EQ(headers["content-type"], "text/html");
        // With identity the body travels uncompressed, so announced length and counted bytes are
        // those of the file itself.
        EXPECT_EQ(headers["accept-encoding"], "identity");
    }
}

TEST(HttpClient, ContentLengthIsTheAnnouncedLengthOrMinusOne) {
    const QByteArray body = sampleBytes(1234);
    ScriptedServer server({
        {"/exact", answer({}), body},
        {"/none", answer({{"length", "none"}}), body},
        {"/beyond32bits", answer({{"head", answer({{"length", 4294967396.0}})}}), body},
    });
    // 4294967396 is 2^32 + 100: a length squeezed into 32 bits would come out as 100. Only the
    // HEAD answer announces it, as a body of that size is never sent.
    const struct {
        const char* path;
        qint64 length;
    } cases[] = {{"/exact", 1234}, {"/none", -1}, {"/beyond32bits", 4294967396}};
    // One client asks for all three paths, so the -1 after 1234 also shows that no length is left
    // over from the answer before.
    THttpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        client.Head(server.address() + c.path);
        EXPECT_EQ(client.ContentLength(), c.length);
    }
}

TEST(HttpClient, GetReturnsTheBodyByteForByteAndReportsItsProgress) {
    // These 3145745 bytes are an odd number, so no power-of-two buffer divides them evenly and a
    // lost last partial block would show.
    const QByteArray body = sampleBytes(3 * 1024 * 1024 + 17);
    ScriptedServer server(
        {{"/exact", answer({}), body}, {"/none", answer({{"length", "none"}}), body}});
    // With /exact the announced length ends the body, with /none only the closing of the
    // connection does. Each path gets a new client, so the reports start afresh.
    for (const char* path : {"/exact", "/none"}) {
        SCOPED_TRACE(path);
        THttpClient client;
        const Reports reports(client);
        EXPECT_EQ(client.Get(server.address() + path), body);
        ASSERT_FALSE(reports.counts.empty());
        // The reports are running totals, not the sizes of single pieces: they may repeat but
        // never fall, and the last one equals the whole body.
        EXPECT_TRUE(std::is_sorted(reports.counts.begin(), reports.counts.end()));
        EXPECT_EQ(reports.counts.back(), body.size());
    }
}

// A HEAD request has no body, yet its answer is progress: one report, when its header comes.
TEST(HttpClient, HeadReportsOnceWhenItsAnswerComes) {
    ScriptedServer server({{"/exact", answer({}), sampleBytes(1234)},
                           {"/notfound", answer({{"status", 404}}), QByteArray("weg")}});
    THttpClient client;
    const Reports reports(client);
    client.Head(server.address() + "/exact");
    EXPECT_EQ(reports.counts, std::vector<qint64>({0}));
    // The error status is raised only after the header has been reported, hence the second 0
    // expected below.
    EXPECT_THROW(client.Head(server.address() + "/notfound"), HttpError);
    EXPECT_EQ(reports.counts, std::vector<qint64>({0, 0}));
}

TEST(HttpClient, ErrorStatusesAndRedirectsRaise) {
    ScriptedServer server({
        {"/notfound", answer({{"status", 404}}), QByteArray("weg")},
        {"/servererror", answer({{"status", 500}}), QByteArray("kaputt")},
        {"/moved", answer({{"status", 301}, {"location", "/target"}}), {}},
        {"/found", answer({{"status", 302}, {"location", "/target"}}), {}},
        {"/target", answer({}), QByteArray("1,05")},
    });
    THttpClient client;
    for (const char* path : {"/notfound", "/servererror", "/moved", "/found"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(client.Head(server.address() + path), HttpError);
        EXPECT_THROW(client.Get(server.address() + path), HttpError);
    }
    // The routes for /moved and /found both point here, where a followed GET would have found a
    // good answer with status 200.
    EXPECT_EQ(server.requestCount("GET", "/target"), 0) << "a redirect was followed";
}

TEST(HttpClient, AFailedConnectionRaises) {
    // Listening for a moment makes the system pick a free port; once closed, that port has no
    // listener and the connection is refused.
    QTcpServer unused;
    ASSERT_TRUE(unused.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1/x").arg(unused.serverPort());
    unused.close();
    THttpClient client;
    EXPECT_THROW(client.Head(address), HttpError);
    EXPECT_THROW(client.Get(address), HttpError);
}

TEST(HttpClient, ABodyCutShortRaises) {
    // The header announces 200000 bytes but the connection closes after 100000, so the client has
    // to compare the two rather than take the close as a normal end.
    ScriptedServer server({{"/drop", answer({{"drop", true}}), sampleBytes(200000)}});
    THttpClient client;
    EXPECT_THROW(client.Get(server.address() + "/drop"), HttpError);
}

// A client busy with a held body: the test acts from its first progress report.
TEST(HttpClient, OneRequestAtATimeAndAbortEndsTheRunningOne) {
    ScriptedServer server({{"/held", answer({{"hold", true}}), sampleBytes(200000)},
                           {"/other", answer({}), QByteArray("x")}});
    THttpClient client;
    bool acted = false;
    QObject::connect(&client, &THttpClient::Work, [&] {
        // The later request for /other reports progress too; without this guard the slot would
        // abort that one as well.
        if (acted)
            return;
        acted = true;
        // This runs inside the Get of /held, which is still waiting further down the stack. The
        // second request must be refused to its own caller and leave the first running.
        EXPECT_THROW(client.Get(server.address() + "/other"), HttpError);
        // Nothing ever releases the held body, so this abort is what lets the outer Get return.
        client.abort();
    });
    EXPECT_THROW(client.Get(server.address() + "/held"), TransferCancelled);
    EXPECT_TRUE(acted);
    // The refusal has to come before anything is sent: the server never saw the nested request.
    EXPECT_EQ(server.requestCount("GET", "/other"), 0);
    // The client is free again afterwards.
    EXPECT_EQ(client.Get(server.address() + "/other"), QByteArray("x"));
}

// The loopback certificate trusted by every new connection, until the scope ends.
class TrustedLoopbackCertificate {
public:
    TrustedLoopbackCertificate() {
        // The certificate is added to a copy of the defaults, so the authorities known before stay
        // known.
        QSslConfiguration configuration = original_;
        configuration.addCaCertificates(loopbackCertificate());
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    ~TrustedLoopbackCertificate() { QSslConfiguration::setDefaultConfiguration(original_); }
    // A copy would put the old configuration back at its own end, while the first scope still
    // counts on the new one.
    TrustedLoopbackCertificate(const TrustedLoopbackCertificate&) = delete;
    TrustedLoopbackCertificate& operator=(const TrustedLoopbackCertificate&) = delete;

private:
    // Members are initialised before the constructor's body runs, so this holds the configuration
    // as it was before the certificate was added.
    const QSslConfiguration original_ = QSslConfiguration::defaultConfiguration();
};

TEST(HttpClient, HttpsWorksWithATrustedCertificateAndRefusesAnUntrustedOne) {
#ifdef _WIN32
    GTEST_SKIP() << "Qt's Schannel server needs CertFindChainInStore, which Wine has as a stub";
#endif
    const QByteArray body = sampleBytes(100000);
    ScriptedServer server({{"/secure", answer({}), body}}, ScriptedServer::Transport::Tls);
    const QString address = server.address("https") + "/secure";
    {
        // The refusal is tested first and with a client of its own, so that nothing from before
        // the certificate was added reaches the client below.
        THttpClient client;
        EXPECT_THROW(client.Get(address), HttpError);
    }
    const TrustedLoopbackCertificate trusted;
    THttpClient client;
    client.Head(address);
    EXPECT_EQ(client.ContentLength(), body.size());
    EXPECT_EQ(client.Get(address), body);
}

} // namespace
