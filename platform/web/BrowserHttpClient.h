#pragma once
// HTTP GET through the browser's fetch. Answers queue on the page's side and are delivered from
// Poll, on the game's thread, never inside Get.
//
// Every request is made with cache "no-store": no answer comes from the HTTP cache, and a service
// worker that honours the request's cache mode passes it to the network, so a Date header is
// always the host's own of this moment. An AbortController ends a request at its timeout, body
// included. Header names come in lower case (as fetch gives them); a cross-origin host must list
// Date in Access-Control-Expose-Headers for it to be seen. A body above MAX_BODY_CHARS ends the
// request as not received. One client serves one page.

#include "frame/services/HttpClient.h"

#include <map>

class BrowserHttpClient : public HttpClient {
public:
    static constexpr int MAX_BODY_CHARS = 1 << 20;

    void Get(const std::string& url, float timeoutSeconds, Done done) override;
    void Poll() override;

private:
    int nextId_ = 1;
    std::map<int, Done> waiting_;
};
