#include "app/serve/GuardedHttpServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <thread>

namespace {

// One thread per task; shutdown() waits for the running ones. The accept loop hands every
// connection here, and GuardedHttpServer has already bounded how many may stay.
class ThreadPerConnection : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override {
        {
            std::lock_guard lock(mutex);
            ++running;
        }
        std::thread([this, task = std::move(fn)]() mutable {
            task();
            task = nullptr;
            std::lock_guard lock(mutex);
            --running;
            done.notify_all();
        }).detach();
    }

    void shutdown() override {
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return running == 0; });
    }

private:
    std::mutex mutex;
    std::condition_variable done;
    std::size_t running = 0;
};

} // namespace

GuardedHttpServer::GuardedHttpServer(ConnectionLimits connectionLimits, std::function<std::string()> date)
    : limits(connectionLimits), dateHeader(std::move(date)) {
    new_task_queue = [] { return new ThreadPerConnection; };
}

GuardedHttpServer::~GuardedHttpServer() = default;

void GuardedHttpServer::WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    Serve(sock);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

void GuardedHttpServer::Serve(socket_t sock) {
    ConnectionStream stream(sock, limits.timing, stopping);
    std::string address;
    int port = 0;
    stream.get_remote_ip_and_port(address, port);
    if (!Admit(address)) {
        return;
    }
    for (std::size_t served = 1; served <= limits.requestsPerConnection; ++served) {
        const HeadWait wait = stream.WaitForHead(limits.head);
        if (wait == HeadWait::TooLarge) {
            AnswerTooLarge(stream);
        }
        if (wait != HeadWait::Ready) {
            break;
        }
        // httplib keeps a connection whose request says "Connection: Close" or lists close
        // among other tokens; told here, it answers "Connection: close" and the loop ends.
        const bool closeAfter = served == limits.requestsPerConnection || HeadAsksToClose(stream.Head());
        bool closed = false;
        if (!process_request(stream, closeAfter, closed, nullptr) || closed || closeAfter) {
            break;
        }
    }
    Release(address);
}

void GuardedHttpServer::AnswerTooLarge(ConnectionStream& stream) const {
    const std::string body = "431 Request Header Fields Too Large\n";
    const std::string answer = "HTTP/1.1 431 Request Header Fields Too Large\r\n"
                               "Date: " + dateHeader() + "\r\n"
                               "Content-Type: text/plain; charset=utf-8\r\n"
                               "Content-Length: " + std::to_string(body.size()) + "\r\n"
                               "X-Content-Type-Options: nosniff\r\n"
                               "Connection: close\r\n\r\n" + body;
    stream.write(answer.data(), answer.size());
    // Closing with the client's headers still unread would reset the connection, and the client
    // could lose the answer; read on for a moment first.
    ::shutdown(stream.socket(), SHUT_WR);
    char sink[4096];
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until && stream.is_readable() && stream.read(sink, sizeof sink) > 0) {
    }
}

bool GuardedHttpServer::Admit(const std::string& address) {
    std::lock_guard lock(countMutex);
    std::size_t& mine = perAddress[address];
    if (mine >= limits.perAddress || total >= limits.total) {
        if (mine == 0) {
            perAddress.erase(address);
        }
        return false;
    }
    ++mine;
    ++total;
    return true;
}

void GuardedHttpServer::Release(const std::string& address) {
    std::lock_guard lock(countMutex);
    if (--perAddress[address] == 0) {
        perAddress.erase(address);
    }
    --total;
}
