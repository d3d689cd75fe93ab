#pragma once
// HTTP GET with a timeout. The answer is delivered later on the main thread, from the frame loop,
// never inside Get().

#include <functional>
#include <map>
#include <string>

struct HttpResponse {
    // False when no answer came: no connection, a timeout, or a refused request.
    bool received = false;
    int status = 0;
    // Header names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
    std::string error;
};

class HttpClient {
public:
    using Done = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;

    virtual void Get(const std::string& url, float timeoutSeconds, Done done) = 0;
    // Delivers the answers that have arrived; the frame loop calls it once per frame.
    virtual void Poll() = 0;
};
