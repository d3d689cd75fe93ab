/*
 * Queues requests and answers them with the simulated time: Get only stores the callback, and Poll
 * hands every stored callback the same answer.
 */
#include "sim/TrustedTimeAnswers.h"

#include "app/serve/HttpDate.h"

#include <chrono>

void TrustedTimeAnswers::Get(const std::string&, float, Done done) { waiting_.push_back(std::move(done)); }

void TrustedTimeAnswers::Poll() {
    if (waiting_.empty()) {
        return;
    }
    using namespace std::chrono;
    // A tick is 100 ns, so 10,000,000 ticks past the epoch make one second.
    const nanoseconds sinceEpoch((now_ - UNIX_EPOCH_TICKS) * 100);
    HttpResponse answer;
    answer.received = true;
    answer.status = 200;
    answer.headers["date"] = FormatHttpDate(system_clock::time_point(duration_cast<system_clock::duration>(sinceEpoch)));
    // An answer may ask again (a retry): those wait for the next poll.
    std::vector<Done> due;
    due.swap(waiting_);
    for (Done& done : due) {
        done(answer);
    }
}
