/*
 * Runs the HTTP client against a real server on the local machine and checks what reaches the
 * callback. SetUp starts the server on its own thread and TearDown stops it, while the test thread
 * calls Get and then Poll until an answer is delivered. A completed exchange counts as received
 * whatever its status; a timeout, an oversized body, a failed connection or a refused protocol
 * gives an error and nothing else.
 */
#include "platform/native/CurlHttpClient.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A host on 127.0.0.1 with a few answers of its own, served from a thread of the test.
class CurlHttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        server.Get("/time", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("Date", "Tue, 22 Dec 2026 09:05:03 GMT");
            // The same header is sent twice to check that the client joins the values, giving
            // "one, two", and doesn't keep just one of them.
            response.set_header("X-Crumb-Note", "one");
            response.set_header("X-Crumb-Note", "two");
            response.set_content("", "text/plain");
        });
        server.Get("/moved",
                   [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/time"); });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(1500ms);
            response.set_content("late", "text/plain");
        });
        server.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
            // One byte over the limit is the smallest body that has to be refused.
            response.set_content(std::string(CurlHttpClient::MAX_BODY_BYTES + 1, 'x'), "text/plain");
        });
        // One request per connection, so that stopping never waits out a kept-alive one.
        server.set_keep_alive_max_count(1);
        // The system picks a free port, so parallel runs don't collide. It must be known before
        // Url is used, which is why binding is separate from listening.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        runner = std::thread([this] { server.listen_after_bind(); });
        // Requests must wait until the server thread is really listening.
        while (!server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }

    void TearDown() override {
        // Stopping makes listen_after_bind return; joining first would wait forever.
        server.stop();
        runner.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Polls as a frame loop would until the answer comes (or 10 s pass).
    HttpResponse Fetch(const std::string& url, float timeout = 5) {
        std::optional<HttpResponse> answer;
        client.Get(url, timeout, [&answer](const HttpResponse& response) { answer = response; });
        EXPECT_FALSE(answer) << "answers come from Poll, never from Get";
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (!answer && std::chrono::steady_clock::now() < giveUp) {
            client.Poll();
            std::this_thread::sleep_for(5ms);
        }
        // Giving up also yields received == false, so tests that expect a failure need a time
        // limit to tell the two apart.
        return answer.value_or(HttpResponse{false, 0, {}, {}, "the test gave up waiting"});
    }

    httplib::Server server;
    std::thread runner;
    int port = 0;
    CurlHttpClient client;
};

} // namespace

TEST_F(CurlHttpClientTest, AnAnswerCarriesItsStatusAndLowerCaseHeadersAfterRedirects) {
    for (const char* path : {"/time", "/moved"}) {
        const HttpResponse answer = Fetch(Url(path));
        ASSERT_TRUE(answer.received) << path << ": " << answer.error;
        EXPECT_EQ(answer.status, 200) << path;
        EXPECT_EQ(answer.headers.at("date"), "Tue, 22 Dec 2026 09:05:03 GMT") << path;
        EXPECT_EQ(answer.headers.at("x-crumb-note"), "one, two") << path;
        // The redirect itself carries a Location header, so finding one here would mean that
        // headers of the first response had leaked into the answer.
        EXPECT_FALSE(answer.headers.contains("location")) << path << ": only the final answer's headers";
    }
}

TEST_F(CurlHttpClientTest, ErrorStatusesAreAnswersAndEverythingElseIsNot) {
    const HttpResponse missing = Fetch(Url("/nothing-here"));
    EXPECT_TRUE(missing.received);
    EXPECT_EQ(missing.status, 404);

    struct Case {
        const char* what;
        std::string url;
        float timeout;
    };
    const Case cases[] = {
        {"a timeout", Url("/slow"), 0.3f},
        {"a body too large", Url("/huge"), 5},
        {"nobody listening", "http://127.0.0.1:1/time", 5},
        {"a protocol it does not speak", "file:///etc/hostname", 5},
    };
    for (const Case& c : cases) {
        const auto started = std::chrono::steady_clock::now();
        const HttpResponse answer = Fetch(c.url, c.timeout);
        EXPECT_FALSE(answer.received) << c.what;
        EXPECT_FALSE(answer.error.empty()) << c.what;
        EXPECT_TRUE(answer.headers.empty() && answer.body.empty()) << c.what;
        // The limit lies below the 1500ms that /slow sleeps, so waiting for the late reply fails
        // the test, as does Fetch giving up after 10 s.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 1400ms) << c.what << " is not waited out";
    }
}
