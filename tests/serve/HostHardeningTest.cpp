#include "tests/serve/HostProcess.h"
#include "tests/serve/ServeTempDir.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr const char* kInlineScript = "window.early = 1;";
// SHA-256 of kInlineScript in base64, worked out apart from the host (openssl dgst -sha256 -binary).
constexpr const char* kInlineScriptHash = "'sha256-py00WdQ/C3XAckY034AGJ6achcnvjjDNR2tu11bZabs='";

// A web root served by the real host, with a page holding one inline script and a
// configuration that is a symlink to a file outside the root.
class HostHardeningTest : public testing::Test {
protected:
    void SetUp() override {
        tmp.Write("outside.json", R"({"AndroidVersion": 9})");
        tmp.Write("web/index.html", std::string("<!doctype html><script>") + kInlineScript +
                                        "</script><script src=\"main.js\" type=\"module\"></script>");
        tmp.Write("web/main.js", "export const crumbs = 1;");
        fs::create_symlink(tmp.Path() / "outside.json", tmp.Path() / "web/config.json");
        host = std::make_unique<HostProcess>(tmp.Path() / "web");
        ASSERT_NE(host->Port(), 0) << "crumbclock serve did not come up";
        client = std::make_unique<httplib::Client>("127.0.0.1", host->Port());
        client->set_connection_timeout(2);
        client->set_read_timeout(2);
    }

    std::string Request(const std::string& head, int waitMs = 2000) {
        RawClient raw(host->Port());
        raw.Send(head);
        return raw.ReadUntilClosed(waitMs);
    }

    ServeTempDir tmp;
    std::unique_ptr<HostProcess> host;
    std::unique_ptr<httplib::Client> client;
};

std::string StatusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

bool HasHeader(const std::string& answer, const std::string& line) {
    const std::string head = answer.substr(0, answer.find("\r\n\r\n"));
    return head.find("\r\n" + line + "\r\n") != std::string::npos;
}

milliseconds Since(steady_clock::time_point start) {
    return duration_cast<milliseconds>(steady_clock::now() - start);
}

// Fifty clients from fifty addresses each send a head a byte at a time. Everyone else is still
// answered at once, and each slow client is let go at its head's deadline.
TEST_F(HostHardeningTest, SlowClientsNeitherDelayOthersNorStayPastTheirDeadline) {
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 50; ++i) {
        slow.push_back(std::make_unique<RawClient>(host->Port(), "127.0.1." + std::to_string(i + 1)));
        ASSERT_TRUE(slow.back()->Connected());
        slow.back()->Send("G");
    }
    const auto start = steady_clock::now();
    // Stopped and joined when the test ends, early or not.
    std::jthread dribble([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            for (auto& each : slow) {
                each->Send("E");
            }
            std::this_thread::sleep_for(500ms);
        }
    });
    milliseconds slowest{0};
    for (int i = 0; i < 20; ++i) {
        const auto asked = steady_clock::now();
        const httplib::Result result = client->Get("/main.js");
        slowest = std::max(slowest, Since(asked));
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, 200);
    }
    EXPECT_LT(slowest, 1000ms);
    std::printf("slowest of 20 answers beside 50 slow clients: %lld ms\n", static_cast<long long>(slowest.count()));

    std::size_t closed = 0;
    for (auto& each : slow) {
        const auto left = duration_cast<milliseconds>(9s - Since(start));
        closed += each->ClosedWithin(static_cast<int>(std::max(left, 0ms).count())) ? 1 : 0;
    }
    EXPECT_EQ(closed, slow.size());
}

// One address may hold only so many connections; the rest are closed at once, and other
// addresses are answered as usual.
TEST_F(HostHardeningTest, ConnectionsPerAddressAreCapped) {
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<RawClient>(host->Port(), "127.0.2.1"));
    }
    std::size_t closed = 0;
    for (auto& each : idle) {
        closed += each->ClosedWithin(50) ? 1 : 0;
    }
    EXPECT_EQ(closed, 24u);
    const httplib::Result result = client->Get("/main.js");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
}

TEST_F(HostHardeningTest, HeadsPastTheLimitsAre431) {
    const std::string manyLines = [] {
        std::string lines;
        for (int i = 0; i < 101; ++i) {
            lines += "X-Crumb-" + std::to_string(i) + ": 1\r\n";
        }
        return lines;
    }();
    // With the Connection line below, a hundred.
    const std::string hundredLines = manyLines.substr(0, manyLines.rfind("X-Crumb-99"));
    // 70 lines of 1000 bytes: few lines, too many bytes.
    const std::string largeLines = [] {
        std::string lines;
        for (int i = 0; i < 70; ++i) {
            lines += "X-Crumb-" + std::to_string(i) + ": " + std::string(990, 'a') + "\r\n";
        }
        return lines;
    }();
    struct Case {
        const char* name;
        std::string headers;
        const char* status;
    };
    const Case cases[] = {
        {"101 header lines", manyLines, "HTTP/1.1 431 Request Header Fields Too Large"},
        {"70 KiB of headers", largeLines, "HTTP/1.1 431 Request Header Fields Too Large"},
        {"100 header lines", hundredLines, "HTTP/1.1 200 OK"},
    };
    for (const Case& c : cases) {
        const std::string answer = Request("GET /main.js HTTP/1.1\r\n" + c.headers + "Connection: close\r\n\r\n");
        EXPECT_EQ(StatusLine(answer), c.status) << c.name;
        EXPECT_TRUE(HasHeader(answer, "X-Content-Type-Options: nosniff")) << c.name;
    }
}

TEST_F(HostHardeningTest, ConnectionCloseClosesAtOnce) {
    for (const char* field : {"close", "Close", "keep-alive, close"}) {
        RawClient raw(host->Port());
        raw.Send(std::string("GET /main.js HTTP/1.1\r\nHost: x\r\nConnection: ") + field + "\r\n\r\n");
        bool timedOut = false;
        const std::string answer = raw.ReadUntilClosed(1000, &timedOut);
        EXPECT_FALSE(timedOut) << field;
        EXPECT_EQ(StatusLine(answer), "HTTP/1.1 200 OK") << field;
        EXPECT_TRUE(HasHeader(answer, "Connection: close")) << field;
    }
}

TEST_F(HostHardeningTest, TheConfigurationIsNotReadThroughASymlinkOutOfTheRoot) {
    const httplib::Result config = client->Get("/config.json");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 404);
    const httplib::Result versions = client->Get("/qvsversions");
    ASSERT_TRUE(versions);
    EXPECT_EQ(versions->body, R"({"versions":[]})");
}

TEST_F(HostHardeningTest, AnUnchangedFileIsAnswered304) {
    const httplib::Result first = client->Get("/main.js");
    ASSERT_TRUE(first);
    const std::string tag = first->get_header_value("ETag");
    const std::string modified = first->get_header_value("Last-Modified");
    ASSERT_FALSE(tag.empty());
    ASSERT_FALSE(modified.empty());
    struct Case {
        httplib::Headers headers;
        int status;
    };
    const Case cases[] = {
        {{{"If-None-Match", tag}}, 304},
        {{{"If-None-Match", "\"other\", W/" + tag}}, 304},
        {{{"If-None-Match", "\"other\""}}, 200},
        {{{"If-Modified-Since", modified}}, 304},
        // A tag that differs wins over a date that matches.
        {{{"If-None-Match", "\"other\""}, {"If-Modified-Since", modified}}, 200},
    };
    for (const Case& c : cases) {
        const httplib::Result again = client->Get("/main.js", c.headers);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, c.status) << c.headers.begin()->second;
        EXPECT_EQ(again->body.empty(), c.status == 304);
        EXPECT_EQ(again->get_header_value("ETag"), tag);
    }

    tmp.Write("web/main.js", "export const crumbs = 2;");
    const httplib::Result changed = client->Get("/main.js", {{"If-None-Match", tag}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_NE(changed->get_header_value("ETag"), tag);
}

TEST_F(HostHardeningTest, ThePagePolicyAllowsItsOwnScriptsAndForbidsFraming) {
    const httplib::Result page = client->Get("/");
    ASSERT_TRUE(page);
    const std::string policy = page->get_header_value("Content-Security-Policy");
    EXPECT_NE(policy.find("script-src 'self' 'wasm-unsafe-eval' " + std::string(kInlineScriptHash) + ";"),
              std::string::npos)
        << policy;
    EXPECT_NE(policy.find("frame-ancestors 'none'"), std::string::npos) << policy;
    EXPECT_NE(policy.find("default-src 'none'"), std::string::npos) << policy;
    EXPECT_EQ(page->get_header_value("X-Frame-Options"), "DENY");

    // A browser takes a 304's headers as the cached page's: the policy must come with it.
    const httplib::Result again = client->Get("/", {{"If-None-Match", page->get_header_value("ETag")}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_EQ(again->get_header_value("Content-Security-Policy"), policy);

    // Another server is given the very policy served, as the line the build deploys for nginx.
    const std::string pagePath = (tmp.Path() / "web/index.html").string();
    std::FILE* verb = popen(("'" CRUMB_HOST_BINARY "' policy --nginx '" + pagePath + "'").c_str(), "r");
    ASSERT_NE(verb, nullptr);
    std::string line;
    for (char chunk[256]; std::fgets(chunk, sizeof chunk, verb) != nullptr;) {
        line += chunk;
    }
    EXPECT_EQ(pclose(verb), 0);
    EXPECT_EQ(line, "add_header Content-Security-Policy \"" + policy + "\" always;\n");
}

// Every answer, the host's own errors and httplib's included, says it is not to be sniffed and
// that it varies with Accept-Encoding (httplib compresses bodies it builds itself).
TEST_F(HostHardeningTest, EveryAnswerCarriesNosniffAndVary) {
    const char* const heads[] = {
        "GET /main.js HTTP/1.1\r\n",
        "GET /missing.js HTTP/1.1\r\n",
        "POST / HTTP/1.1\r\nContent-Length: 0\r\n",
        "GET /config.json HTTP/1.1\r\n",
        "GET /qvsversions HTTP/1.1\r\n",
        "NONSENSE\r\n",
        "GET /main.js HTTP/1.1\r\nRange: bytes=900-999\r\n",
    };
    for (const char* head : heads) {
        const std::string answer = Request(std::string(head) + "Accept-Encoding: br, gzip\r\nConnection: close\r\n\r\n");
        ASSERT_FALSE(answer.empty()) << head;
        EXPECT_TRUE(HasHeader(answer, "X-Content-Type-Options: nosniff")) << StatusLine(answer);
        EXPECT_TRUE(HasHeader(answer, "Vary: Accept-Encoding")) << StatusLine(answer);
    }
}

} // namespace
