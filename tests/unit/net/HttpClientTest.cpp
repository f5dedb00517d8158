/*
 * Runs the HTTP client against a local pack server and checks how each request ends, then checks
 * SHA-256 digests of bytes and files. The suite shares one server and one temporary folder, while
 * each test builds its own client with its own options. A request moves forward only while its
 * client is polled, so tests hand the URL to a helper that polls until the request is done.
 * Failures are read from the request's two error flags, its error text and its emptied body.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../../support/PackServer.h"
#include "platform/net/HttpClient.h"

namespace fb {
namespace {
namespace fs = std::filesystem;

fs::path Fixture() {
    // A pack folder the way the builder lays it out, small enough to write here.
    fs::path root = fs::temp_directory_path() / ("fb-http-" + std::to_string(::getpid()));
    // Makes both the served folder and its download subfolder in one call; the two files below
    // could not be opened without them.
    fs::create_directories(root / "packs" / "download");
    std::ofstream(root / "packs" / "packsVersionsToc.kez")
        << R"({"packsNames":["aVersion"],"packsVersions":[3]})";
    std::ofstream zip(root / "packs" / "download" / "a_1.zip", std::ios::binary);
    // The cast keeps the low eight bits, so byte 7 is 49 and byte 37 is 259 - 256 = 3. The first
    // test relies on this pattern and on the length of 200000.
    for (int i = 0; i < 200000; ++i) zip.put(static_cast<char>(i * 7));
    return root;
}

// Gives up after 3000 polls 5 ms apart, at least 15 seconds, and returns the request even if it is
// unfinished. Callers check isDone, or a flag that only an ended request would have set.
std::shared_ptr<HttpRequest> Fetch(HttpClient& _c, const std::string& _url) {
    auto r = _c.Get(_url);
    for (int i = 0; i < 3000 && !r->isDone; ++i) {
        _c.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return r;
}

class Http : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = Fixture();
        server = std::make_unique<testing::PackServer>(root / "packs", root / "state");
    }
    static void TearDownTestSuite() {
        // The server goes first, as it serves files from the folder removed next.
        server.reset();
        fs::remove_all(root);
    }
    HttpOptions Options() const {
        HttpOptions o;
        o.caFile = server->caFile;
        // Keeps the stalled download short, well inside the wait in Fetch.
        o.lowSpeedSeconds = 1;
        o.lowSpeedBytesPerSecond = 1000;
        o.connectTimeoutSeconds = 3;
        return o;
    }
    static inline fs::path root;
    static inline std::unique_ptr<testing::PackServer> server;
};

TEST_F(Http, AnAnswerArrivesWholeWithoutBlockingTheCaller) {
    ASSERT_GT(server->port, 0);
    HttpClient c(Options());
    auto r = c.Get(server->Url("download/a_1.zip"));
    EXPECT_FALSE(r->isDone);  // nothing happens before the first poll: the caller never waits
    // This issues a second request for the same file; the checks below are on that one.
    r = Fetch(c, server->Url("download/a_1.zip"));
    ASSERT_TRUE(r->isDone);
    EXPECT_FALSE(r->networkError) << r->error;
    EXPECT_FALSE(r->httpError);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body.size(), 200000u);
    EXPECT_EQ(r->body[7], static_cast<uint8_t>(49));
}

TEST_F(Http, EveryFailureEndsTheRequestWithItsKindAndNoBody) {
    struct Case {
        const char* path;
        bool network;
        bool http;
        long status;
    };
    const Case cases[] = {
        {"missing.zip", false, true, 404},
        {"download/a_1.zip?fault=404", false, true, 404},
        {"download/a_1.zip?fault=500", false, true, 500},
        {"download/a_1.zip?fault=cut", true, false, 200},
        {"download/a_1.zip?fault=stall", true, false, 200},  // the low-speed time-out ends it
    };
    HttpClient c(Options());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        auto r = Fetch(c, server->Url(k.path));
        ASSERT_TRUE(r->isDone);
        EXPECT_EQ(r->networkError, k.network) << r->error;
        EXPECT_EQ(r->httpError, k.http) << r->error;
        // The status is compared for HTTP failures only, so the 200 in the network rows is not
        // checked.
        if (k.http) {
            EXPECT_EQ(r->status, k.status);
        }
        EXPECT_TRUE(r->body.empty());
        EXPECT_FALSE(r->error.empty());
    }
    EXPECT_EQ(c.ActiveCount(), 0u);
}

TEST_F(Http, PeersThatCannotBeTrustedOrReachedAreNetworkErrors) {
    // Without the private CA the server's certificate is refused: verification is never off.
    HttpOptions untrusted = Options();
    untrusted.caFile.clear();
    HttpClient strict(untrusted);
    auto r = Fetch(strict, server->Url("packsVersionsToc.kez"));
    EXPECT_TRUE(r->networkError);
    EXPECT_TRUE(r->body.empty());

    // Serves the same folder, but the client below still holds the first server's CA file.
    testing::PackServer other(root / "packs", root / "state", {"--other-ca"});
    HttpClient c(Options());
    r = Fetch(c, other.Url("packsVersionsToc.kez"));
    EXPECT_TRUE(r->networkError) << "a certificate from another CA was accepted";

    // A port nobody listens on: refused at once.
    r = Fetch(c, "https://127.0.0.1:1/packsVersionsToc.kez");
    EXPECT_TRUE(r->networkError);
    // Plain http is not spoken at all.
    r = Fetch(c, "http://127.0.0.1:" + std::to_string(server->port) + "/packsVersionsToc.kez");
    EXPECT_TRUE(r->networkError);
}

TEST_F(Http, ABodyOverTheCapIsRefusedNotStored) {
    HttpOptions o = Options();
    o.maxBodyBytes = 1000;
    HttpClient c(o);
    auto r = Fetch(c, server->Url("download/a_1.zip"));
    EXPECT_TRUE(r->networkError);
    EXPECT_NE(r->error.find("larger than 1000"), std::string::npos) << r->error;
    EXPECT_TRUE(r->body.empty());
    // The index is far below 1000 bytes, so the same client and cap still let it through after a
    // refusal.
    auto ok = Fetch(c, server->Url("packsVersionsToc.kez"));
    EXPECT_FALSE(ok->networkError) << ok->error;
}

}  // namespace
}  // namespace fb

#include "platform/net/Sha256.h"

namespace fb {
namespace {

TEST(Sha256, KnownDigestsOfBytesAndFiles) {
    EXPECT_EQ(Sha256Hex({'a', 'b', 'c'}), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    std::string f =
        (std::filesystem::temp_directory_path() / ("fb-sha-" + std::to_string(::getpid()))).string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is hashed.
    std::ofstream(f) << "abc";
    EXPECT_EQ(Sha256HexOfFile(f), Sha256Hex({'a', 'b', 'c'}));
    std::filesystem::remove(f);
    // A file that cannot be found gives no digest, which differs from the digest of empty input
    // above.
    EXPECT_EQ(Sha256HexOfFile(f), std::nullopt);
}

}  // namespace
}  // namespace fb
