#pragma once

#include <filesystem>
#include <string>

// The real `crumbclock serve` in a child process on 127.0.0.1 at a port the system picks,
// stopped with the object.
class HostProcess {
public:
    explicit HostProcess(const std::filesystem::path& root);
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    int Port() const { return port; } // 0 when the host did not come up

private:
    int pid = -1;
    int port = 0;
};

// A raw loopback connection from a chosen local address (any of 127.0.0.0/8), for clients that
// misbehave in ways an HTTP library cannot: slow, oversized or idle.
class RawClient {
public:
    RawClient(int port, const std::string& fromAddress = "127.0.0.1");
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return fd >= 0; }
    bool Send(const std::string& bytes);
    // Everything until the host closes, or until the wait runs out (timedOut tells which).
    std::string ReadUntilClosed(int waitMs, bool* timedOut = nullptr);
    // True when the host has closed the connection within the wait.
    bool ClosedWithin(int waitMs);

private:
    int fd = -1;
};
