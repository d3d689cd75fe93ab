#pragma once

#include "app/serve/ConnectionLimits.h"

#include <httplib.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>

// httplib's server with each connection read as ConnectionStream reads it: a deadline for every
// request head, 431 for a head past the limits, a cap on connections per client address and in
// all, and a connection closed as soon as an answer says it closes. Each connection has a thread
// of its own, so clients that send slowly hold only their own threads, never the answers of
// everyone else (httplib's pool has one thread per core).
class GuardedHttpServer : public httplib::Server {
public:
    // dateHeader gives the Date of the host's own answers (a head too large).
    GuardedHttpServer(ConnectionLimits limits, std::function<std::string()> dateHeader);
    ~GuardedHttpServer() override;

    // httplib listens with a backlog of 5: a burst of a page's requests and a few other clients
    // would see connections dropped and retried a second later. Call after binding.
    void WidenBacklog();

    // Lets connections waiting for a head go; call with httplib's stop().
    void StopWaiting() { stopping = true; }

private:
    bool process_and_close_socket(socket_t sock) override;
    void Serve(socket_t sock);
    void AnswerTooLarge(ConnectionStream& stream) const;
    bool Admit(const std::string& address);
    void Release(const std::string& address);

    ConnectionLimits limits;
    std::function<std::string()> dateHeader;
    std::atomic<bool> stopping{false};
    std::mutex countMutex;
    std::map<std::string, std::size_t> perAddress;
    std::size_t total = 0;
};
