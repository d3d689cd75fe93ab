#pragma once

#include "frame/services/HttpClient.h"

#include <deque>
#include <string>
#include <vector>

// Answers requests from a script: each request takes the next scripted answer (or no answer at
// all when the script is empty), delivered at the next Poll.
class ScriptedHttpClient : public HttpClient {
public:
    void Get(const std::string& url, float timeoutSeconds, Done done) override;
    void Poll() override;

    void Script(HttpResponse answer) { script_.push_back(std::move(answer)); }
    const std::vector<std::string>& requested() const { return requested_; }
    std::size_t waiting() const { return waiting_.size(); }

private:
    struct Waiting {
        Done done;
        HttpResponse answer;
    };
    std::deque<HttpResponse> script_;
    std::vector<Waiting> waiting_;
    std::vector<std::string> requested_;
};
