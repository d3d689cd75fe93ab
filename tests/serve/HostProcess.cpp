/*
 * Starts the real host binary as a child process and speaks to it over plain TCP sockets for the
 * serve tests. The constructor forks, execs the host with its stderr on a pipe, and waits until
 * ReadPort finds the port in the start line; the destructor kills the child and reaps it.
 * RawClient then connects to that port from a chosen loopback address. Its reads run against a
 * deadline, and ClosedWithin is built on ReadUntilClosed.
 */
#include "tests/serve/HostProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>

namespace {

// Reads the host's start line, "serving ROOT on http://127.0.0.1:PORT", for up to ten seconds.
int ReadPort(int fd) {
    static const std::regex startLine(R"(on http://127\.0\.0\.1:(\d+))");
    std::string seen;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        pollfd entry{fd, POLLIN, 0};
        // Polling in slices of 100 ms lets the loop look at the ten-second deadline again even
        // when the host stays silent.
        if (poll(&entry, 1, 100) <= 0) {
            continue;
        }
        char chunk[256];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        // End of file means that the host exited without a start line, so waiting longer is
        // pointless.
        if (got <= 0) {
            return 0;
        }
        // The line may arrive in pieces, so the search runs over everything read so far.
        seen.append(chunk, static_cast<std::size_t>(got));
        std::smatch match;
        if (std::regex_search(seen, match, startLine)) {
            return std::stoi(match[1]);
        }
    }
    return 0;
}

} // namespace

HostProcess::HostProcess(const std::filesystem::path& root) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return;
    }
    // Built before the fork, so the child only passes on a ready pointer.
    const std::string rootText = root.string();
    pid = fork();
    if (pid == 0) {
        // A test that dies takes its host with it, and the host holds none of the test's output.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(pipeFds[1], STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        close(pipeFds[0]);
        execl(CRUMB_HOST_BINARY, CRUMB_HOST_BINARY, "serve", "--host", "127.0.0.1", "--port", "0", "--root",
              rootText.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    // While the parent holds a write end, ReadPort could never see end of file from a dead host.
    close(pipeFds[1]);
    if (pid > 0) {
        port = ReadPort(pipeFds[0]);
    }
    close(pipeFds[0]);
}

HostProcess::~HostProcess() {
    // pid stays -1 when pipe or fork failed, and kill(-1, ...) would signal every process it may
    // reach.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

RawClient::RawClient(int port, const std::string& fromAddress) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, fromAddress.c_str(), &local.sin_addr);
    sockaddr_in host{};
    host.sin_family = AF_INET;
    host.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &host.sin_addr);
    // The local port is left 0 so that the system picks one; only the source address is fixed.
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&host), sizeof host) != 0) {
        close(fd);
        fd = -1;
    }
}

RawClient::~RawClient() {
    if (fd >= 0) {
        close(fd);
    }
}

bool RawClient::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes. MSG_NOSIGNAL turns a closed peer into an error
        // return instead of a SIGPIPE that would end the test.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string RawClient::ReadUntilClosed(int waitMs, bool* timedOut) {
    std::string received;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (true) {
        // Worked out again each turn, so a host that trickles bytes cannot stretch the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd entry{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
            if (timedOut) {
                *timedOut = true;
            }
            return received;
        }
        char chunk[4096];
        const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        // An orderly close (0) and a reset (negative) both count as closed.
        if (got <= 0) {
            if (timedOut) {
                *timedOut = false;
            }
            return received;
        }
        received.append(chunk, static_cast<std::size_t>(got));
    }
}

bool RawClient::ClosedWithin(int waitMs) {
    bool timedOut = false;
    ReadUntilClosed(waitMs, &timedOut);
    return !timedOut;
}
