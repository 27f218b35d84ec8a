#include "Limits.h"
#include "OAuthEndpoints.h"
#include "OAuthProtocol.h"

#include <QTest>
#include <QTimeZone>

using OAuthProtocol::Provider;
using OAuthProtocol::Verdict;

Q_DECLARE_METATYPE(Provider)
Q_DECLARE_METATYPE(Verdict)

namespace {

QString jwt(const QByteArray& payload)
{
    return QStringLiteral("eyJhbGciOiJSUzI1NiJ9.") +
           QString::fromLatin1(
               payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
           QStringLiteral(".sig");
}

} // namespace

class TestOAuthProtocol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endpointRule_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("chosen");
        const QString published = QStringLiteral("https://accounts.example/token");
        QTest::newRow("https taken, slash dropped") << "https://idp.example/oauth/"
                                                    << "https://idp.example/oauth";
        QTest::newRow("http to 127.0.0.1 taken") << "http://127.0.0.1:8123/token"
                                                 << "http://127.0.0.1:8123/token";
        QTest::newRow("http elsewhere refused") << "http://idp.example/token" << published;
        QTest::newRow("http localhost refused") << "http://localhost:8123/token" << published;
        QTest::newRow("http to another loopback refused")
            << "http://127.0.0.2:8123/token" << published;
        QTest::newRow("user information refused")
            << "https://user:secret@idp.example/token" << published;
        QTest::newRow("other scheme refused") << "ftp://idp.example/token" << published;
        QTest::newRow("relative refused") << "/token" << published;
        QTest::newRow("empty") << "" << published;
    }

    void endpointRule()
    {
        QFETCH(QString, configured);
        QFETCH(QString, chosen);
        QCOMPARE(
            OAuthEndpoints::choose(configured, QStringLiteral("https://accounts.example/token")),
            chosen);
    }

    void endpointsFollowTheEnvironment()
    {
        qputenv("MICROSOFT_AUTHORITY_URL", "http://127.0.0.1:9/");
        qputenv("GOOGLE_API_URL", "http://calendar.example/v3");
        QCOMPARE(OAuthEndpoints::microsoftTokenUrl(),
                 QStringLiteral("http://127.0.0.1:9/common/oauth2/v2.0/token"));
        QCOMPARE(OAuthEndpoints::microsoftAuthorizationUrl(),
                 QStringLiteral("http://127.0.0.1:9/common/oauth2/v2.0/authorize"));
        QCOMPARE(OAuthEndpoints::googleApiBase(),
                 QStringLiteral("https://www.googleapis.com/calendar/v3"));
        qunsetenv("MICROSOFT_AUTHORITY_URL");
        qunsetenv("GOOGLE_API_URL");
        QCOMPARE(OAuthEndpoints::microsoftTokenUrl(),
                 QStringLiteral("https://login.microsoftonline.com/common/oauth2/v2.0/token"));
        QCOMPARE(OAuthEndpoints::googleTokenUrl(),
                 QStringLiteral("https://oauth2.googleapis.com/token"));
    }

    void storedTokens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<QDateTime>("expiry");
        const QDateTime expiry(QDate(2026, 3, 11), QTime(9, 0, 0, 250), QTimeZone::utc());
        QTest::newRow("full")
            << R"({"access_token":"a","expires_at":"2026-03-11T09:00:00.250Z","refresh_token":"r"})"
            << "a"
            << "r" << expiry;
        QTest::newRow("no expiry") << R"({"access_token":"a","expires_at":"","refresh_token":"r"})"
                                   << "a"
                                   << "r" << QDateTime();
        QTest::newRow("unreadable expiry")
            << R"({"access_token":"a","expires_at":"soon","refresh_token":"r"})"
            << "a"
            << "r" << QDateTime();
        QTest::newRow("members not strings")
            << R"({"access_token":1,"expires_at":null,"refresh_token":["r"]})"
            << ""
            << "" << QDateTime();
        QTest::newRow("not json") << "a:b"
                                  << ""
                                  << "" << QDateTime();
        QTest::newRow("json array") << "[]"
                                    << ""
                                    << "" << QDateTime();
    }

    void storedTokens()
    {
        QFETCH(QString, text);
        QFETCH(QString, access);
        QFETCH(QString, refresh);
        QFETCH(QDateTime, expiry);
        const OAuthProtocol::Tokens tokens = OAuthProtocol::decodeTokens(text);
        QCOMPARE(tokens.accessToken, access);
        QCOMPARE(tokens.refreshToken, refresh);
        QCOMPARE(tokens.expiresAt, expiry);
        // What is read back is written again in the one stored form.
        if (!access.isEmpty() && expiry.isValid())
            QCOMPARE(OAuthProtocol::encodeTokens(tokens), text);
    }

    void storedFormIsCompactInKeyOrder()
    {
        const QDateTime expiry(QDate(2026, 3, 11), QTime(10, 0), QTimeZone(3600));
        QCOMPARE(OAuthProtocol::encodeTokens({QStringLiteral("a\"1"), QStringLiteral("r"), expiry}),
                 QStringLiteral(
                     "{\"access_token\":\"a\\\"1\",\"expires_at\":\"2026-03-11T09:00:00.000Z\","
                     "\"refresh_token\":\"r\"}"));
        QCOMPARE(OAuthProtocol::encodeTokens({}),
                 QStringLiteral(R"({"access_token":"","expires_at":"","refresh_token":""})"));
        QCOMPARE(OAuthProtocol::tokenKey(Provider::Microsoft, QStringLiteral("acc")),
                 QStringLiteral("microsoft-tokens-acc"));
    }

    void pkceValues()
    {
        // The worked example of the PKCE standard.
        QCOMPARE(OAuthProtocol::pkceChallenge(
                     QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
                 QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
        const QString verifier = OAuthProtocol::randomUrlSafeToken(64);
        QCOMPARE(verifier.size(), 86);
        QCOMPARE(OAuthProtocol::randomUrlSafeToken(16).size(), 22);
        QVERIFY(verifier != OAuthProtocol::randomUrlSafeToken(64));
        for (const QChar c : verifier)
            QVERIFY(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'));
    }

    // Form values are fully encoded, and Microsoft's public client never sends a secret.
    void refreshForms_data()
    {
        QTest::addColumn<Provider>("provider");
        QTest::newRow("google") << Provider::Google;
        QTest::newRow("microsoft") << Provider::Microsoft;
    }

    void refreshForms()
    {
        QFETCH(Provider, provider);
        const QString body = QString::fromLatin1(
            OAuthProtocol::formBody(OAuthProtocol::refreshForm(provider, "id", "s", "1/a+b c")));
        QVERIFY(body.contains(QLatin1String("refresh_token=1%2Fa%2Bb%20c")));
        QCOMPARE(body.contains(QLatin1String("client_secret")), provider == Provider::Google);
        const QString exchange = QString::fromLatin1(OAuthProtocol::formBody(
            OAuthProtocol::exchangeForm(provider, "id", "s", "c", "v", "http://127.0.0.1:1")));
        QCOMPARE(exchange.contains(QLatin1String("client_secret")), provider == Provider::Google);
    }

    void tokenReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<qint64>("expiresIn");
        QTest::newRow("full") << QByteArray(R"({"access_token":"a","refresh_token":"r",)"
                                            R"("expires_in":120})")
                              << "a"
                              << "r" << qint64(120);
        QTest::newRow("no expiry") << QByteArray(R"({"access_token":"a"})") << "a"
                                   << "" << qint64(3600);
        QTest::newRow("expiry as text")
            << QByteArray(R"({"access_token":"a","expires_in":"99"})") << "a"
            << "" << qint64(99);
        QTest::newRow("not json") << QByteArray("<html>") << ""
                                  << "" << qint64(3600);
        // A lifetime past any real token's would put the expiry past what a time can hold.
        const qint64 longest = Limits::maxAccessTokenLifetimeSeconds;
        QTest::newRow("huge expiry")
            << QByteArray(R"({"access_token":"a","expires_in":1e18})") << "a"
            << "" << longest;
        QTest::newRow("huge expiry as text")
            << QByteArray(R"({"access_token":"a","expires_in":"9223372036854775807"})") << "a"
            << "" << longest;
        QTest::newRow("expiry beyond an integer")
            << QByteArray(R"({"access_token":"a","expires_in":1e300})") << "a"
            << "" << longest;
        QTest::newRow("hugely negative expiry")
            << QByteArray(R"({"access_token":"a","expires_in":-1e300})") << "a"
            << "" << qint64(3600);
    }

    void tokenReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, access);
        QFETCH(QString, refresh);
        QFETCH(qint64, expiresIn);
        const OAuthProtocol::TokenReply reply = OAuthProtocol::parseTokenReply(body);
        QCOMPARE(reply.accessToken, access);
        QCOMPARE(reply.refreshToken, refresh);
        QCOMPARE(reply.expiresInSeconds, expiresIn);
    }

    // Only the provider's refusal of the grant itself asks the user to sign in again.
    void refusedGrants_data()
    {
        QTest::addColumn<int>("status"); // 0: no HTTP answer
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refused");
        const QByteArray invalidGrant =
            R"({"error":"invalid_grant","error_description":"Token has been expired or revoked."})";
        QTest::newRow("400 invalid_grant") << 400 << invalidGrant << true;
        QTest::newRow("401 invalid_grant") << 401 << invalidGrant << true;
        QTest::newRow("server error naming it") << 500 << invalidGrant << false;
        QTest::newRow("client unknown")
            << 401 << QByteArray(R"({"error":"invalid_client"})") << false;
        QTest::newRow("not JSON") << 400 << QByteArray("<html>invalid_grant</html>") << false;
        QTest::newRow("error as an object")
            << 400 << QByteArray(R"({"error":{"message":"invalid_grant"}})") << false;
        QTest::newRow("no answer") << 0 << QByteArray() << false;
    }

    void refusedGrants()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, refused);
        QCOMPARE(OAuthProtocol::refusesGrant(status, body), refused);
    }

    void identities_data()
    {
        QTest::addColumn<Provider>("provider");
        QTest::addColumn<QString>("idToken");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("name");
        // Payloads of 1, 2 and 3 bytes past a multiple of 3 need 2, 1 and no padding.
        QTest::newRow("google") << Provider::Google << jwt(R"({"email":"a@b.c","name":"Ann"})")
                                << "a@b.c"
                                << "Ann";
        QTest::newRow("google ignores preferred_username")
            << Provider::Google << jwt(R"({"preferred_username":"a@b.c"})") << ""
            << "";
        QTest::newRow("microsoft preferred_username")
            << Provider::Microsoft << jwt(R"({"preferred_username":"a@b.cd","name":"Bo"})")
            << "a@b.cd"
            << "Bo";
        QTest::newRow("one part") << Provider::Google << "abc"
                                  << ""
                                  << "";
        QTest::newRow("empty") << Provider::Microsoft << ""
                               << ""
                               << "";
        QTest::newRow("payload not json") << Provider::Google << "x.bm90LWpzb24.y"
                                          << ""
                                          << "";
    }

    void identities()
    {
        QFETCH(Provider, provider);
        QFETCH(QString, idToken);
        QFETCH(QString, email);
        QFETCH(QString, name);
        const OAuthProtocol::Identity identity =
            OAuthProtocol::identityFromIdToken(provider, idToken);
        QCOMPARE(identity.email, email);
        QCOMPARE(identity.displayName, name);
    }

    void callbacks_data()
    {
        QTest::addColumn<Provider>("provider");
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("value"); // the code, or the denial's detail
        const QByteArray tail = " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        QTest::newRow("code") << Provider::Google << "GET /?state=S1&code=4%2F0x" + tail
                              << Verdict::Accept << "4/0x";
        QTest::newRow("request line only so far")
            << Provider::Google << QByteArray("GET /?state=S1&code=c HTTP/1.1\r\nHost: 1")
            << Verdict::Incomplete << "";
        QTest::newRow("half a request line")
            << Provider::Google << QByteArray("GET /?sta") << Verdict::Incomplete << "";
        QTest::newRow("bare line ends")
            << Provider::Google << QByteArray("GET /?state=S1&code=c HTTP/1.1\n\n")
            << Verdict::Accept << "c";
        QTest::newRow("no two spaces")
            << Provider::Google << QByteArray("garbage\r\n\r\n") << Verdict::Reject << "";
        QTest::newRow("favicon") << Provider::Google << "GET /favicon.ico" + tail << Verdict::Reject
                                 << "";
        QTest::newRow("state differs in case")
            << Provider::Google << "GET /?state=s1&code=c" + tail << Verdict::Reject << "";
        QTest::newRow("error with a wrong state")
            << Provider::Google << "GET /?state=X&error=access_denied" + tail << Verdict::Reject
            << "";
        QTest::newRow("google denied")
            << Provider::Google << "GET /?state=S1&error=access_denied&error_description=No" + tail
            << Verdict::Denied << "access_denied";
        QTest::newRow("microsoft denied with a description")
            << Provider::Microsoft
            << "GET /?state=S1&error=access_denied&error_description=User+said+no" + tail
            << Verdict::Denied << "User said no";
        QTest::newRow("microsoft denied without one")
            << Provider::Microsoft << "GET /?error=consent_required&state=S1" + tail
            << Verdict::Denied << "consent_required";
        QTest::newRow("no code") << Provider::Microsoft << "GET /?state=S1" + tail
                                 << Verdict::NoCode << "";
        QTest::newRow("endless head")
            << Provider::Google << QByteArray(70 * 1024, 'a') << Verdict::Reject << "";
    }

    void callbacks()
    {
        QFETCH(Provider, provider);
        QFETCH(QByteArray, received);
        QFETCH(Verdict, verdict);
        QFETCH(QString, value);
        const OAuthProtocol::CallbackDecision decision =
            OAuthProtocol::judgeCallback(provider, received, QStringLiteral("S1"), 64 * 1024);
        QCOMPARE(decision.verdict, verdict);
        QCOMPARE(verdict == Verdict::Denied ? decision.detail : decision.code, value);
    }
};

QTEST_GUILESS_MAIN(TestOAuthProtocol)
#include "tst_oauthprotocol.moc"
