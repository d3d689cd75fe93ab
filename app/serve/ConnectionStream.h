#pragma once

#include "app/serve/RequestHead.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>

// What waiting for the next request head on a connection came to.
enum class HeadWait {
    Ready,    // a whole head is buffered; httplib may read it
    TooLarge, // the head passed the limits
    Ended,    // the client closed, went quiet between requests, missed the deadline, or the host stops
};

// One accepted connection as httplib reads and writes it. The host reads each request head
// here first, under its own deadline and limits, so httplib, which would wait without end for
// a head sent a byte at a time and keep any number of header lines, only ever parses a head
// that is already complete. Bytes past the head (a body, a pipelined request) stay buffered.
class ConnectionStream : public httplib::Stream {
public:
    struct Timing {
        std::chrono::milliseconds idle{5000};         // between requests, for the first byte
        std::chrono::milliseconds headDeadline{5000}; // from the first byte to the blank line
        std::chrono::milliseconds readWrite{5000};    // one read of a body, one write
    };

    ConnectionStream(socket_t socket, Timing timing, const std::atomic<bool>& stopping);

    HeadWait WaitForHead(const HeadLimits& limits);
    // The head WaitForHead found, until httplib has read past it.
    std::string_view Head() const { return Pending().substr(0, headLength); }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return fd; }

private:
    enum class Arrival { Data, Nothing, Closed };
    Arrival Receive(std::chrono::milliseconds wait);
    std::string_view Pending() const { return std::string_view(buffer).substr(consumed); }

    socket_t fd;
    Timing timing;
    const std::atomic<bool>& stopping;
    // httplib reads a head a byte at a time: consumed bytes are dropped only once all are.
    std::string buffer;
    std::size_t consumed = 0;
    std::size_t headLength = 0;
};
