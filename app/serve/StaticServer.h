#pragma once

#include "app/serve/PathResolver.h"
#include "app/serve/ServeOptions.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib
class GuardedHttpServer;

// The web host behind `crumbclock serve`: serves the web build of one root directory over
// HTTP (GET and HEAD only), plus three dynamic answers:
//   /config.json  the remote configuration document (ServeOptions::config), no-store
//   /time         an empty 200 whose Date header is the game's trusted time, no-store
//   /qvsversions  {"versions":[AndroidVersion]} from the same configuration, no-store
// Every response, errors included, carries "Date: ddd, dd MMM yyyy HH:mm:ss GMT" from the clock.
// Static files: MimeTypeFor gives the type, CacheControlFor the caching, PathResolver the file;
// anything refused or missing, and any directory but the root, is a 404.
// Precompressed answers: when the web build wrote a fresh "<file>.br" beside a file (see
// FreshBrotliSibling) and the request accepts br (AcceptsBrotli) and has no Range, the answer
// carries the .br bytes with "Content-Encoding: br" and the file's own type and caching. Every
// answer of a file with such a sibling, either form, carries "Vary: Accept-Encoding". Nothing is
// compressed while answering: that cost tens of milliseconds per file of the first load.
// Every answer carries "Vary: Accept-Encoding", nosniff, a Content-Security-Policy (an HTML
// page's with the hashes of its inline scripts) and no framing. A file's answer carries an ETag
// and a Last-Modified; a request naming either as its copy is answered 304.
// The default /config.json goes through the same root check as a file; an explicit one does not.
// Connections are read by GuardedHttpServer: a deadline per request head, 431 past the head
// limits, a cap per client address, a thread per connection.
//
// Use, from one thread:
//   StaticServer server(options);
//   if (auto error = server.Open()) { print *error; exit 1; }
//   server.Run();               // blocks until Stop()
// Stop() may be called from any thread (a test's, a signal watcher's), before or during Run().
// Join the thread running Run() before destroying the server.
class StaticServer {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Receives the start line. Later lines (a file that exists but cannot be read) come from
    // the server's worker threads, so the sink must be thread-safe. Default: stderr.
    using LogSink = std::function<void(std::string_view line)>;

    // clock: the source of every Date header, called on worker threads; default system_clock::now.
    explicit StaticServer(ServeOptions options, Clock clock = {}, LogSink log = {});
    ~StaticServer();
    StaticServer(const StaticServer&) = delete;
    StaticServer& operator=(const StaticServer&) = delete;

    // Checks the root (and an explicit config file) and binds the port; logs
    // "serving <root> on http://HOST:PORT" on success. Returns nothing on success, else one
    // error line (missing root, port in use, ...). Call once, before Run().
    [[nodiscard]] std::optional<std::string> Open();

    // Accepts and answers requests until Stop(). Returns at once if Stop() came first.
    // Requires a successful Open().
    void Run();

    // Makes Run() return; connections being answered finish first. Idempotent.
    void Stop();

    // The bound port (the real one when options.port was 0); 0 before a successful Open().
    int Port() const { return port; }
    // "http://HOST:PORT" (no trailing slash), an IPv6 host in brackets.
    std::string Url() const;

private:
    void Answer(const httplib::Request& request, httplib::Response& response) const;
    void AnswerFile(const httplib::Request& request, httplib::Response& response) const;
    void AnswerConfig(const httplib::Request& request, httplib::Response& response) const;
    void AnswerVersions(httplib::Response& response) const;
    std::optional<std::string> ReadConfig() const;

    ServeOptions options;
    Clock clock;
    LogSink log;
    std::filesystem::path configFile;
    std::optional<PathResolver> resolver;
    std::unique_ptr<GuardedHttpServer> http;
    int port = 0;

    // Run and Stop may race: a Stop() that comes before Run() starts listening must still win.
    std::mutex runMutex;
    bool stopRequested = false;
    bool stopSent = false;
    std::atomic<bool> running{false};
};
