/*
 * Pairs each request with its answer in Get and holds both until Poll.
 */
#include "platform/memory/ScriptedHttpClient.h"

void ScriptedHttpClient::Get(const std::string& url, float, Done done) {
    requested_.push_back(url);
    HttpResponse answer;
    if (!script_.empty()) {
        answer = std::move(script_.front());
        script_.pop_front();
    } else {
        answer.error = "no scripted answer";
    }
    waiting_.push_back({std::move(done), std::move(answer)});
}

void ScriptedHttpClient::Poll() {
    std::vector<Waiting> due;
    // Emptied before any callback runs, so a Get made from one waits for the next Poll.
    due.swap(waiting_);
    for (auto& entry : due) {
        entry.done(entry.answer);
    }
}
