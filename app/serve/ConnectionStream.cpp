/*
 * Buffers what a socket delivers and hands it on in two stages: WaitForHead gathers bytes until a
 * whole request head is present, then read serves them from the buffer and goes to the socket only
 * once it is empty. The consumed offset marks how far reading has come, and headLength how much of
 * the head is left. Waits go through poll, so none blocks past its time limit.
 */
#include "app/serve/ConnectionStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Short enough that a stopping host lets its waiting connections go at once.
constexpr std::chrono::milliseconds kPollSlice{100};

bool Poll(socket_t fd, short events, std::chrono::milliseconds wait) {
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(wait.count()));
    // A hang-up or error counts as ready too, so that the call that follows meets the failure at
    // once instead of waiting out the time.
    return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}

void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

} // namespace

ConnectionStream::ConnectionStream(socket_t socket, Timing streamTiming, const std::atomic<bool>& hostStopping)
    : fd(socket), timing(streamTiming), stopping(hostStopping) {}

ConnectionStream::Arrival ConnectionStream::Receive(std::chrono::milliseconds wait) {
    if (!Poll(fd, POLLIN, wait)) {
        return Arrival::Nothing;
    }
    char chunk[4096];
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    // Zero is the peer's orderly end and a negative value an error; both end the connection for
    // the caller.
    if (got <= 0) {
        return Arrival::Closed;
    }
    buffer.append(chunk, static_cast<std::size_t>(got));
    return Arrival::Data;
}

HeadWait ConnectionStream::WaitForHead(const HeadLimits& limits) {
    headLength = 0;
    // Only bytes already read are dropped; a pipelined request behind them stays and is scanned
    // below before the socket is touched.
    buffer.erase(0, consumed);
    consumed = 0;
    // The idle wait ends at the first byte; the head's own deadline starts there.
    Clock::time_point deadline = Clock::now() + timing.idle;
    // Leftover bytes mean that the next head has already begun, so the idle wait is skipped.
    bool started = !Pending().empty();
    if (started) {
        deadline = Clock::now() + timing.headDeadline;
    }
    while (!stopping) {
        const RequestHeadScan scan = ScanRequestHead(Pending(), limits);
        if (scan.state == HeadState::TooLarge) {
            return HeadWait::TooLarge;
        }
        if (scan.state == HeadState::Complete) {
            headLength = scan.length;
            return HeadWait::Ready;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return HeadWait::Ended;
        }
        // Waiting in slices of at most 100 ms brings the loop back to the stopping flag; a slice
        // without data is no failure, as the deadline is checked on each pass.
        const Arrival arrival = Receive(std::min(left, kPollSlice));
        if (arrival == Arrival::Closed) {
            return HeadWait::Ended;
        }
        if (arrival == Arrival::Data && !started) {
            started = true;
            // Set once, at the first byte. Renewing it with each arrival would let a client
            // sending single bytes hold the connection for as long as it liked.
            deadline = Clock::now() + timing.headDeadline;
        }
    }
    return HeadWait::Ended;
}

// Buffered bytes count as readable, since the socket itself may have nothing more to give.
bool ConnectionStream::is_readable() const { return !Pending().empty() || Poll(fd, POLLIN, timing.readWrite); }

bool ConnectionStream::is_writable() const { return Poll(fd, POLLOUT, timing.readWrite); }

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (Pending().empty()) {
        buffer.clear();
        consumed = 0;
        if (Receive(timing.readWrite) != Arrival::Data) {
            return -1;
        }
    }
    const std::size_t count = std::min(size, Pending().size());
    std::memcpy(ptr, Pending().data(), count);
    consumed += count;
    // The head shrinks as it is read, and the smaller of the two values keeps the unsigned length
    // from wrapping once reading passes into the body.
    headLength -= std::min(headLength, count);
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    if (!is_writable()) {
        return -1;
    }
    // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE. The
    // result may be less than size.
    return ::send(fd, ptr, size, MSG_NOSIGNAL);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        AddressOf(address, ip, port);
    }
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        AddressOf(address, ip, port);
    }
}
