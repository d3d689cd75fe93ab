#pragma once
// HTTP GET over libcurl's multi interface, driven from Poll() on the game's thread: no worker
// thread, and every answer is delivered from Poll, never inside Get.
//
// The timeout covers the whole exchange, connecting included. Only http and https are spoken;
// redirects are followed (at most 5) and the headers are those of the final answer, names in
// lower case (repeated names joined with ", "). A body above MAX_BODY_BYTES ends the request as
// not received: the game never needs more, and a hostile host cannot fill the memory.

#include "frame/services/HttpClient.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CurlHttpClient : public HttpClient {
public:
    static constexpr std::size_t MAX_BODY_BYTES = 1 << 20;

    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const std::string& url, float timeoutSeconds, Done done) override;
    // Moves every transfer on without blocking and delivers the answers that are complete.
    void Poll() override;

private:
    struct Transfer;
    using Answer = std::pair<Done, HttpResponse>;

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* transfer);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* transfer);
    void Finish(void* easy, int result, std::vector<Answer>& due);

    void* multi_;
    std::unordered_map<void*, std::unique_ptr<Transfer>> transfers_;
    // Requests refused before they started, delivered at the next Poll like any answer.
    std::vector<Answer> refused_;
};
