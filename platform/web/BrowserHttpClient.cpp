#include "platform/web/BrowserHttpClient.h"

#include <emscripten.h>

#include <utility>
#include <vector>

// Starts a fetch whose answer is queued under its id in Module["crumbHttp"].finished, and wakes the
// page's frames (Module.crumb.wake). Headers are
// kept as name and value on alternate lines (neither can hold a line break).
EM_JS(void, crumb_http_get, (int id, const char* url, double timeoutMs, int maxBodyChars), {
    const http = Module["crumbHttp"] || (Module["crumbHttp"] = {"finished" : [], "taken" : null});
    const answer = {"id" : id, "received" : 0, "status" : 0, "headers" : "", "body" : "", "error" : ""};
    const controller = new AbortController();
    const timer = setTimeout(function() { controller.abort(); }, timeoutMs);
    fetch(UTF8ToString(url), {"cache" : "no-store", "signal" : controller.signal})
        .then(function(response) {
            const lines = [];
            response.headers.forEach(function(value, name) { lines.push(name.toLowerCase(), value); });
            return response.text().then(function(body) {
                if (body.length > maxBodyChars) {
                    throw new Error("the answer is larger than the client accepts");
                }
                answer["received"] = 1;
                answer["status"] = response.status;
                answer["headers"] = lines.join("\n");
                answer["body"] = body;
            });
        })
        .catch(function(error) {
            answer["error"] = controller.signal.aborted ? "timed out after " + Math.round(timeoutMs) + " ms"
                                                        : String((error && error.message) || error);
        })
        .finally(function() {
            clearTimeout(timer);
            http["finished"].push(answer);
            // A page asleep between frames wakes for the answer.
            Module["crumb"]["wake"]();
        });
});

// Takes the oldest finished answer and returns its id, 0 when none is waiting.
EM_JS(int, crumb_http_take, (), {
    const http = Module["crumbHttp"];
    if (!http || http["finished"].length === 0) {
        return 0;
    }
    http["taken"] = http["finished"].shift();
    return http["taken"]["id"];
});

// Of the taken answer: 0 received, 1 status.
EM_JS(int, crumb_http_taken_number, (int field), {
    const answer = Module["crumbHttp"]["taken"];
    return field === 0 ? answer["received"] : answer["status"];
});

// Of the taken answer: 0 headers, 1 body, 2 error. Copies at most `capacity` bytes (with the
// terminator) and returns the UTF-8 length the text needs.
EM_JS(int, crumb_http_taken_text, (int field, char* buffer, int capacity), {
    const answer = Module["crumbHttp"]["taken"];
    const text = [ answer["headers"], answer["body"], answer["error"] ][field];
    if (capacity > 0) {
        stringToUTF8(text, buffer, capacity);
    }
    return lengthBytesUTF8(text);
});

namespace {

std::string TakenText(int field) {
    std::string text(static_cast<std::size_t>(crumb_http_taken_text(field, nullptr, 0)), '\0');
    crumb_http_taken_text(field, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

std::map<std::string, std::string> Headers(const std::string& lines) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = lines.find('\n', start);
        parts.push_back(lines.substr(start, end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    std::map<std::string, std::string> headers;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        headers.emplace(parts[i], parts[i + 1]);
    }
    return headers;
}

HttpResponse TakenResponse() {
    HttpResponse response;
    response.received = crumb_http_taken_number(0) != 0;
    response.status = crumb_http_taken_number(1);
    response.headers = Headers(TakenText(0));
    response.body = TakenText(1);
    response.error = TakenText(2);
    return response;
}

} // namespace

void BrowserHttpClient::Get(const std::string& url, float timeoutSeconds, Done done) {
    const int id = nextId_++;
    waiting_.emplace(id, std::move(done));
    crumb_http_get(id, url.c_str(), static_cast<double>(timeoutSeconds) * 1000.0, MAX_BODY_CHARS);
}

void BrowserHttpClient::Poll() {
    std::vector<std::pair<Done, HttpResponse>> due;
    while (const int id = crumb_http_take()) {
        auto waiting = waiting_.find(id);
        if (waiting != waiting_.end()) {
            due.emplace_back(std::move(waiting->second), TakenResponse());
            waiting_.erase(waiting);
        }
    }
    // Delivered last: a callback may start new requests.
    for (auto& [done, response] : due) {
        done(response);
    }
}
