/*
 * Runs StaticServer inside the test process and asks it for files and endpoints through an httplib
 * client. The fixture builds a web root in a temp directory, opens the server on a free port, and
 * runs it on a second thread until TearDown stops and joins it. A fixed clock makes the Date
 * header an exact string. Tests about opening, stopping or the real clock build their own
 * StaticServer instead, and the last group writes a script with a brotli sibling to see which form
 * is sent.
 */
#include "app/serve/StaticServer.h"

#include "tests/serve/ServeTempDir.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The text of the instant FixedNow() returns; the two must change together.
const char* const kFixedDate = "Tue, 22 Dec 2026 09:05:03 GMT";

system_clock::time_point FixedNow() { return sys_days{2026y / December / 22} + 9h + 5min + 3s; }

bool IsHttpDate(const std::string& text) {
    static const std::regex form(R"(^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d{2} )"
                                 R"((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4} )"
                                 R"(\d{2}:\d{2}:\d{2} GMT$)");
    return std::regex_match(text, form);
}

// A web root with a page, a wasm file, a nested script and the remote configuration, served
// on 127.0.0.1 at a port the system picks, answered on a thread of the test's own.
class StaticServerTest : public testing::Test {
protected:
    void SetUp() override {
        tmp.Write("secret.txt", "outside");
        tmp.Write("web/index.html", "<!doctype html><title>Crumb Clock</title>");
        // The length is given because the bytes hold NULs; without it the string would end at the
        // first one and be empty.
        tmp.Write("web/crumbclock.wasm", std::string("\0asm\1\0\0\0", 8));
        tmp.Write("web/sub/app.js", "export const crumbs = 1;");
        tmp.Write("web/config.json", R"({"AndroidVersion": 1.5})");
        // A link inside the root to a file outside it, for the test of refused targets.
        fs::create_symlink(tmp.Path() / "secret.txt", tmp.Path() / "web/escape");
    }

    void TearDown() override { StopServer(); }

    // Opens the server and starts Run() on its thread; a failed Open fails the test.
    void StartServer(ServeOptions options) {
        // The log callback may be called on either thread, so the lines are kept under a mutex.
        server = std::make_unique<StaticServer>(std::move(options), FixedNow, [this](std::string_view line) {
            std::lock_guard lock(logMutex);
            logLines.emplace_back(line);
        });
        const std::optional<std::string> error = server->Open();
        ASSERT_FALSE(error) << *error;
        runner = std::thread([this] { server->Run(); });
        // With port 0 asked for, the real port is known only once Open() has succeeded.
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        client->set_url_encode(false); // send hostile targets byte for byte
        client->set_connection_timeout(5);
        client->set_read_timeout(5);
    }

    void StartServer() { StartServer(LocalOptions()); }

    // The order matters: Stop() makes Run() return, join waits for that, and only then may the
    // server the thread uses be destroyed. Each step checks for what it needs, so a test that
    // never started the fixture's server can pass through here too.
    void StopServer() {
        client.reset();
        if (server) {
            server->Stop();
        }
        if (runner.joinable()) {
            runner.join();
        }
        server.reset();
    }

    ServeOptions LocalOptions() const {
        ServeOptions options;
        // The system picks a free port, so tests running side by side do not collide.
        options.port = 0;
        options.root = tmp.Path() / "web";
        return options;
    }

    ServeTempDir tmp;
    std::unique_ptr<StaticServer> server;
    // Must be joined before the fixture is destroyed, since destroying a joinable std::thread ends
    // the process.
    std::thread runner;
    std::unique_ptr<httplib::Client> client;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

TEST_F(StaticServerTest, LogsOneStartLineWithTheRealPort) {
    StartServer();
    ASSERT_NE(server->Port(), 0);
    // The line is looked for without waiting, so it has to be logged by the time StartServer()
    // returns.
    std::lock_guard lock(logMutex);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0],
              "serving " + (tmp.Path() / "web").string() + " on http://127.0.0.1:" + std::to_string(server->Port()));
}

TEST_F(StaticServerTest, ServesWasmWithItsMimeTypeAndTheDate) {
    StartServer();
    const httplib::Result result = client->Get("/crumbclock.wasm");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(result->body, std::string("\0asm\1\0\0\0", 8));
    EXPECT_EQ(result->get_header_value("Date"), kFixedDate);
    EXPECT_EQ(result->get_header_value("Cache-Control"), "no-cache");
}

TEST_F(StaticServerTest, RootServesIndexHtmlUncached) {
    StartServer();
    const httplib::Result result = client->Get("/");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "<!doctype html><title>Crumb Clock</title>");
    EXPECT_EQ(result->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(result->get_header_value("Cache-Control"), "no-cache");
}

TEST_F(StaticServerTest, ServesNestedFilesButListsNoDirectory) {
    StartServer();
    // The query plays no part in finding the file.
    const httplib::Result file = client->Get("/sub/app.js?v=2");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, "export const crumbs = 1;");
    EXPECT_EQ(file->get_header_value("Content-Type"), "text/javascript; charset=utf-8");

    // With and without the trailing slash, a directory looks just like a missing file.
    for (const char* directory : {"/sub", "/sub/"}) {
        const httplib::Result listing = client->Get(directory);
        ASSERT_TRUE(listing);
        EXPECT_EQ(listing->status, 404) << directory;
    }
}

TEST_F(StaticServerTest, HeadAnswersHeadersWithoutBody) {
    StartServer();
    const httplib::Result result = client->Head("/crumbclock.wasm");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_TRUE(result->body.empty());
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/wasm");
    // The size GET would send, that of the eight bytes SetUp wrote, though no body follows.
    EXPECT_EQ(result->get_header_value("Content-Length"), "8");
    EXPECT_EQ(result->get_header_value("Date"), kFixedDate);
}

TEST_F(StaticServerTest, NotFoundCarriesTheDateToo) {
    StartServer();
    const httplib::Result result = client->Get("/no-such-file.js");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(result->get_header_value("Date"), kFixedDate);
}

TEST_F(StaticServerTest, RefusesTargetsOutsideTheRoot) {
    StartServer();
    // Plain and encoded parents, an encoded backslash, the symlink from SetUp, a doubly encoded
    // parent, and an encoded NUL. All answer 404, so the status does not tell a refused target
    // from a missing file.
    for (const char* target : {"/../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E%2Fsecret.txt", "/..%5csecret.txt",
                               "/escape", "/%252e%252e/secret.txt", "/index.html%00"}) {
        const httplib::Result result = client->Get(target);
        ASSERT_TRUE(result) << target;
        EXPECT_EQ(result->status, 404) << target;
        EXPECT_NE(result->body, "outside") << target;
        EXPECT_EQ(result->get_header_value("Date"), kFixedDate) << target;
    }
}

TEST_F(StaticServerTest, ServesTheConfigurationUnstored) {
    StartServer();
    const httplib::Result result = client->Get("/config.json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, R"({"AndroidVersion": 1.5})");
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    // Other files get no-cache, which lets a browser keep a copy and ask again; no-store forbids
    // keeping one.
    EXPECT_EQ(result->get_header_value("Cache-Control"), "no-store");
}

TEST_F(StaticServerTest, ServesAnExplicitConfigFileInsteadOfTheRootOne) {
    // Outside the web root and with a version other than the root's 1.5, so the answers show which
    // file was read. Both endpoints must follow the same choice.
    const fs::path config = tmp.Write("remote.json", R"({"AndroidVersion": 2.25})");
    ServeOptions options = LocalOptions();
    options.config = config;
    StartServer(options);
    const httplib::Result document = client->Get("/config.json");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->body, R"({"AndroidVersion": 2.25})");
    const httplib::Result versions = client->Get("/qvsversions");
    ASSERT_TRUE(versions);
    EXPECT_EQ(versions->body, R"({"versions":[2.25]})");
}

TEST_F(StaticServerTest, WithoutConfigTheDocumentIsMissing) {
    // Removed before the server starts. The document is then a 404, but the version list still
    // answers 200 with an empty array, so its readers get valid JSON either way.
    fs::remove(tmp.Path() / "web/config.json");
    StartServer();
    const httplib::Result document = client->Get("/config.json");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->status, 404);
    EXPECT_EQ(document->get_header_value("Cache-Control"), "no-store");
    EXPECT_EQ(document->get_header_value("Date"), kFixedDate);
    const httplib::Result versions = client->Get("/qvsversions");
    ASSERT_TRUE(versions);
    EXPECT_EQ(versions->status, 200);
    EXPECT_EQ(versions->body, R"({"versions":[]})");
}

TEST_F(StaticServerTest, TimeIsAnEmptyUnstoredAnswerExposingDate) {
    StartServer();
    const httplib::Result result = client->Get("/time");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_TRUE(result->body.empty());
    EXPECT_EQ(result->get_header_value("Cache-Control"), "no-store");
    // Date is not among the headers a cross-origin script may read by default, so it has to be
    // exposed by name.
    EXPECT_EQ(result->get_header_value("Access-Control-Expose-Headers"), "Date");
    EXPECT_EQ(result->get_header_value("Date"), kFixedDate);
}

TEST_F(StaticServerTest, VersionListComesFromTheConfiguration) {
    StartServer();
    const httplib::Result result = client->Get("/qvsversions");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // The one number in the list is the AndroidVersion of the config.json written by SetUp.
    EXPECT_EQ(result->body, R"({"versions":[1.5]})");
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(result->get_header_value("Cache-Control"), "no-store");
}

TEST_F(StaticServerTest, OnlyGetAndHeadAreAnswered) {
    StartServer();
    const httplib::Result post = client->Post("/index.html", "x", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
    // A 405 answer has to name the methods that are allowed.
    EXPECT_EQ(post->get_header_value("Allow"), "GET, HEAD");
    EXPECT_EQ(post->get_header_value("Date"), kFixedDate);

    // httplib refuses a method it does not know before our handler runs; the Date is still there.
    httplib::Request brew;
    // The client has no call for such a method, so the request is built by hand and passed to
    // send().
    brew.method = "BREW";
    brew.path = "/";
    const httplib::Result refused = client->send(brew);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_EQ(refused->get_header_value("Date"), kFixedDate);
}

TEST_F(StaticServerTest, TheRealClockGivesAWellFormedDate) {
    ServeOptions options = LocalOptions();
    // The empty clock argument leaves the server to use the system's time, so only the form of the
    // date can be checked.
    StaticServer real(options, {}, [](std::string_view) {});
    ASSERT_FALSE(real.Open());
    std::thread thread([&] { real.Run(); });
    httplib::Client local("127.0.0.1", real.Port());
    const httplib::Result ok = local.Get("/");
    const httplib::Result missing = local.Get("/missing");
    // Stopped and joined before any ASSERT on the answers: a failed ASSERT returns at once, and
    // leaving with a joinable thread would end the process.
    real.Stop();
    thread.join();
    ASSERT_TRUE(ok);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(IsHttpDate(ok->get_header_value("Date"))) << ok->get_header_value("Date");
    EXPECT_TRUE(IsHttpDate(missing->get_header_value("Date"))) << missing->get_header_value("Date");
}

TEST_F(StaticServerTest, APortInUseIsAnErrorNotACrash) {
    StartServer();
    ServeOptions options = LocalOptions();
    // The port the first server is listening on, on the same loopback address, so this Open() must
    // fail and name the port.
    options.port = server->Port();
    StaticServer second(options, FixedNow, [](std::string_view) {});
    const std::optional<std::string> error = second.Open();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("already in use"), std::string::npos) << *error;
    EXPECT_NE(error->find(std::to_string(server->Port())), std::string::npos) << *error;
}

TEST_F(StaticServerTest, AMissingRootIsAnError) {
    ServeOptions options = LocalOptions();
    options.root = tmp.Path() / "no-web-build";
    // Never run: the root is checked in Open(), which returns the message rather than throwing.
    StaticServer missing(options, FixedNow, [](std::string_view) {});
    const std::optional<std::string> error = missing.Open();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("does not exist"), std::string::npos) << *error;
    EXPECT_NE(error->find("no-web-build"), std::string::npos) << *error;
}

TEST_F(StaticServerTest, AFileAsRootOrAMissingConfigIsAnError) {
    ServeOptions fileRoot = LocalOptions();
    // This path exists, so it takes the directory check, not the existence check, to turn it down.
    fileRoot.root = tmp.Path() / "secret.txt";
    StaticServer notADirectory(fileRoot, FixedNow, [](std::string_view) {});
    const std::optional<std::string> rootError = notADirectory.Open();
    ASSERT_TRUE(rootError);
    EXPECT_NE(rootError->find("is not a directory"), std::string::npos) << *rootError;

    ServeOptions noConfig = LocalOptions();
    // A file named explicitly has to exist at Open(), while a missing config.json in the root is
    // no error and only makes the document a 404.
    noConfig.config = tmp.Path() / "absent.json";
    StaticServer withoutConfig(noConfig, FixedNow, [](std::string_view) {});
    const std::optional<std::string> configError = withoutConfig.Open();
    ASSERT_TRUE(configError);
    EXPECT_NE(configError->find("absent.json"), std::string::npos) << *configError;
}

TEST_F(StaticServerTest, StopBeforeRunMakesRunReturnAtOnce) {
    StaticServer early(LocalOptions(), FixedNow, [](std::string_view) {});
    ASSERT_FALSE(early.Open());
    early.Stop();
    // Run() goes on another thread so that a hang shows as a timeout here. The future is declared
    // after the server and so goes first; its destructor waits for Run() to return before the
    // server is destroyed.
    auto finished = std::async(std::launch::async, [&] { early.Run(); });
    EXPECT_EQ(finished.wait_for(5s), std::future_status::ready);
    // Stopping again once Run() has returned must do no harm.
    early.Stop();
}

TEST_F(StaticServerTest, StopRightAfterStartingRunNeverHangs) {
    // Stop() may land before, during or after the start of Run(), depending on how the threads are
    // scheduled; twenty rounds give different orders a chance to occur.
    for (int round = 0; round < 20; ++round) {
        StaticServer quick(LocalOptions(), FixedNow, [](std::string_view) {});
        ASSERT_FALSE(quick.Open());
        auto finished = std::async(std::launch::async, [&] { quick.Run(); });
        quick.Stop();
        ASSERT_EQ(finished.wait_for(5s), std::future_status::ready) << "round " << round;
    }
}

// A script and its brotli form as the build writes it (node:zlib, quality 11).
const char* const kScript = "export const crumbs = 1; // crumbs, crumbs, crumbs\n";
const char kScriptBrotliBytes[] =
    "\x1b\x32\x00\xf8\x45\x6f\xf8\x7b\xae\xf5\x2b\xb9\xe5\x7b\xb8\x51\x04\x36\xe0\xc0\x29\x89\x2c"
    "\xd2\xd5\xef\x01\x0e\x68\xc0\x24\x7c\x42\xc8\xe9\xf3\xef\x57\x1c\x1c\x6a\x10\x61\x71\x12";

// The bytes include a NUL, so the length comes from sizeof, less one for the terminator the
// literal adds.
std::string ScriptBrotli() { return std::string(kScriptBrotliBytes, sizeof kScriptBrotliBytes - 1); }

// Fresh has the script's own time, Older is one second behind it, and OutOfRoot is a symlink in
// the web root to a file beside that root.
enum class Sibling { Fresh, Older, OutOfRoot };

struct EncodingCase {
    const char* name;
    const char* acceptEncoding; // nullptr: no Accept-Encoding field
    const char* range;          // nullptr: no Range field
    Sibling sibling;
    // Whether the brotli bytes are expected instead of the script as it is.
    bool brotli;
};

// The first case is the only one to get brotli; each of the others breaks one condition. A q of 0
// means the encoding is refused, and a range is answered from the uncompressed script.
const EncodingCase kEncodingCases[] = {
    {"accepted and fresh", "gzip, deflate, br", nullptr, Sibling::Fresh, true},
    {"no Accept-Encoding", nullptr, nullptr, Sibling::Fresh, false},
    {"br not listed", "gzip, deflate", nullptr, Sibling::Fresh, false},
    {"br refused", "gzip, br;q=0", nullptr, Sibling::Fresh, false},
    {"ranged", "br", "bytes=0-5", Sibling::Fresh, false},
    {"older than the file", "br", nullptr, Sibling::Older, false},
    {"symlink out of the root", "br", nullptr, Sibling::OutOfRoot, false},
};

// Writes the script and its sibling as the case wants; "fresh" means the very same time, the
// closest a sibling may come to its file.
void WriteScriptAndSibling(const ServeTempDir& tmp, Sibling sibling) {
    const fs::path script = tmp.Write("web/app.js", kScript);
    const fs::path inside = tmp.Path() / "web/app.js.br";
    // Removed first: writing through last case's symlink would change the file outside.
    fs::remove(inside);
    const bool outside = sibling == Sibling::OutOfRoot;
    const fs::path target = tmp.Write(outside ? "app.js.br" : "web/app.js.br", ScriptBrotli());
    if (outside) {
        fs::create_symlink(target, inside);
    }
    const auto time = fs::last_write_time(script);
    // Set on the target, not the link, and equal to the script's time unless the case is Older. An
    // OutOfRoot sibling is thus fresh, which leaves its place as the only reason to pass it over.
    fs::last_write_time(target, sibling == Sibling::Older ? time - 1s : time);
}

TEST_F(StaticServerTest, PrecompressedFormIsSentOnlyWhenAcceptedFreshAndInside) {
    StartServer();
    // Raw bytes, so that a body httplib compressed on the fly would show.
    client->set_decompress(false);
    for (const EncodingCase& c : kEncodingCases) {
        // The files change while the server is running, so each answer must reflect what is on
        // disk at that request.
        WriteScriptAndSibling(tmp, c.sibling);
        httplib::Headers headers;
        if (c.acceptEncoding) {
            headers.emplace("Accept-Encoding", c.acceptEncoding);
        }
        if (c.range) {
            headers.emplace("Range", c.range);
        }
        const httplib::Result result = client->Get("/app.js", headers);
        ASSERT_TRUE(result) << c.name;
        // Bytes 0-5 are both inclusive, so six bytes: "export". The total of 51 in Content-Range
        // is the length of the whole script, newline included.
        const std::string identity = c.range ? std::string(kScript).substr(0, 6) : kScript;
        EXPECT_EQ(result->status, c.range ? 206 : 200) << c.name;
        EXPECT_EQ(result->get_header_value("Content-Range"), c.range ? "bytes 0-5/51" : "") << c.name;
        EXPECT_EQ(result->body, c.brotli ? ScriptBrotli() : identity) << c.name;
        EXPECT_EQ(result->get_header_value("Content-Encoding"), c.brotli ? "br" : "") << c.name;
        // Expected on the uncompressed answers as well, or a shared cache could hand one client's
        // form to another that did not ask for it.
        EXPECT_EQ(result->get_header_value("Vary"), "Accept-Encoding") << c.name;
        EXPECT_EQ(result->get_header_value("Content-Type"), "text/javascript; charset=utf-8") << c.name;
        EXPECT_EQ(result->get_header_value("Cache-Control"), "no-cache") << c.name;
    }
}

TEST_F(StaticServerTest, PrecompressedAnswerDecodesOnceToTheFile) {
    WriteScriptAndSibling(tmp, Sibling::Fresh);
    StartServer();
    const httplib::Headers acceptBrotli{{"Accept-Encoding", "br"}};
    const httplib::Result result = client->Get("/app.js", acceptBrotli);
    ASSERT_TRUE(result);
    // Here the client decompresses, as is its default, so getting the script back shows that the
    // body was encoded exactly once and labelled as such.
    EXPECT_EQ(result->body, kScript);

    const httplib::Result head = client->Head("/app.js", acceptBrotli);
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->body.empty());
    EXPECT_EQ(head->get_header_value("Content-Encoding"), "br");
    // HEAD must describe the form GET would send, so the length is that of the brotli bytes, not
    // of the script.
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(ScriptBrotli().size()));
}

// Text without a .br sibling is sent as it is too, not compressed while the client waits.
TEST_F(StaticServerTest, FilesWithoutSiblingAreNeverCompressedOnTheFly) {
    tmp.Write("web/empty.txt", "");
    StartServer();
    // Otherwise the client would undo a compression and the body would look the same either way.
    client->set_decompress(false);
    const httplib::Headers acceptBrotli{{"Accept-Encoding", "br"}};
    const httplib::Result page = client->Get("/", acceptBrotli);
    ASSERT_TRUE(page);
    // An absent header reads as an empty string.
    EXPECT_EQ(page->get_header_value("Content-Encoding"), "");
    EXPECT_EQ(page->body, "<!doctype html><title>Crumb Clock</title>");

    // An empty body must still end: httplib gives a content provider of length 0 no length.
    const httplib::Result empty = client->Get("/empty.txt", acceptBrotli);
    // Without a length the client could wait for an end that does not come, and the request would
    // fail here with a timeout.
    ASSERT_TRUE(empty) << httplib::to_string(empty.error());
    EXPECT_EQ(empty->status, 200);
    EXPECT_EQ(empty->get_header_value("Content-Length"), "0");
}

} // namespace
