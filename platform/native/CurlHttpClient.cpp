/*
 * Runs GET requests as libcurl easy handles attached to one multi handle, which moves only when
 * Poll is called. Get builds a Transfer and files it under its easy handle; libcurl passes that
 * Transfer to OnBody and OnHeader as data comes in, and Finish turns it into an answer. A request
 * that cannot start goes through refused_ instead and meets the others in Poll's due list.
 */
#include "platform/native/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>

// libcurl holds raw pointers to this object and its error buffer, so it stays at one address
// behind a unique_ptr until its easy handle is cleaned up.
struct CurlHttpClient::Transfer {
    Done done;
    HttpResponse response;
    // Set by OnBody, because curl itself reports a refused body only as a write error.
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

constexpr long MAX_REDIRECTS = 5;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::size_t CurlHttpClient::OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before the append, so the body never passes the limit of 1,048,576: with 1,048,000
    // bytes held, a block of 576 still fits and one of 577 does not.
    if (transfer.response.body.size() + bytes > CurlHttpClient::MAX_BODY_BYTES) {
        transfer.tooLarge = true;
        // Taking fewer bytes than were given makes curl end the transfer.
        return 0;
    }
    transfer.response.body.append(data, bytes);
    return bytes;
}

std::size_t CurlHttpClient::OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& headers = static_cast<Transfer*>(user)->response.headers;
    const std::string_view line(data, size * count);
    // A status line starts the headers of the next answer in a chain of redirects.
    if (line.starts_with("HTTP/")) {
        headers.clear();
        return size * count;
    }
    // Lines with no name before a colon, such as the blank line that ends the headers, are passed
    // over.
    const auto colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        std::string name(Trimmed(line.substr(0, colon)));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const std::string value(Trimmed(line.substr(colon + 1)));
        auto [entry, added] = headers.try_emplace(name, value);
        // try_emplace leaves an existing entry alone, so "Vary: B" after "Vary: A" gives "A, B".
        if (!added) {
            entry->second += ", " + value;
        }
    }
    return size * count;
}

CurlHttpClient::CurlHttpClient() {
    InitCurlOnce();
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Each easy handle must leave the multi handle before it is cleaned up. Callbacks of
    // unfinished requests are dropped without being run.
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
        curl_easy_cleanup(static_cast<CURL*>(easy));
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::Get(const std::string& url, float timeoutSeconds, Done done) {
    CURL* easy = curl_easy_init();
    if (!easy || !multi_) {
        HttpResponse refused;
        refused.error = "the HTTP client could not start a request";
        refused_.emplace_back(std::move(done), std::move(refused));
        if (easy) {
            curl_easy_cleanup(easy);
        }
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->done = std::move(done);
    // curl reads a timeout of 0 as no limit, so the least is one millisecond; 2.5 seconds becomes
    // 2500.
    const auto timeoutMs = static_cast<long>(std::max(timeoutSeconds, 0.001f) * 1000.0f);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    transfers_.emplace(easy, std::move(transfer));
}

void CurlHttpClient::Poll() {
    std::vector<Answer> due;
    due.swap(refused_);
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (message->msg == CURLMSG_DONE) {
            // Finish cleans up the easy handle, after which the message is no longer valid, so its
            // result is handed over by value.
            Finish(message->easy_handle, message->data.result, due);
        }
    }
    // Delivered last: a callback may start new requests.
    for (auto& [done, response] : due) {
        done(response);
    }
}

void CurlHttpClient::Finish(void* easy, int result, std::vector<Answer>& due) {
    auto found = transfers_.find(easy);
    if (found == transfers_.end()) {
        return;
    }
    // Moved out before the erase, so the response and error buffer outlive the map entry.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers_.erase(found);
    HttpResponse& response = transfer->response;
    // Any HTTP status counts as received: a 404 arrives with status 404 and no error.
    response.received = result == CURLE_OK;
    if (response.received) {
        long status = 0;
        curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
    } else if (transfer->tooLarge) {
        response.error = "the answer is larger than the client accepts";
    } else {
        response.error = transfer->error[0] ? transfer->error : curl_easy_strerror(static_cast<CURLcode>(result));
    }
    if (!response.received) {
        // A transfer cut off part-way can leave headers and some body behind, which must not pass
        // for an answer.
        response.headers.clear();
        response.body.clear();
    }
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
    due.emplace_back(std::move(transfer->done), std::move(response));
}
