#pragma once
// The time server of a simulated bakery: every request is answered at the next poll with an empty
// 200 whose Date header is the simulated time (the simulator keeps local time at offset 0), as
// the host's /time answers.

#include "frame/core/Tick.h"
#include "frame/services/HttpClient.h"

#include <vector>

class TrustedTimeAnswers : public HttpClient {
public:
    explicit TrustedTimeAnswers(const Tick& now) : now_(now) {}

    void Get(const std::string& url, float timeoutSeconds, Done done) override;
    void Poll() override;

private:
    const Tick& now_;
    std::vector<Done> waiting_;
};
