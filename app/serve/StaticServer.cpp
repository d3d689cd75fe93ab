#include "app/serve/StaticServer.h"

#include "app/serve/AcceptEncoding.h"
#include "app/serve/BrotliSibling.h"
#include "app/serve/CachePolicy.h"
#include "app/serve/ContentSecurityPolicy.h"
#include "app/serve/GuardedHttpServer.h"
#include "app/serve/HttpDate.h"
#include "app/serve/MimeTypes.h"
#include "app/serve/VersionList.h"

#include <httplib.h>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <thread>

namespace {

constexpr const char* kNoStore = "no-store";
constexpr const char* kJson = "application/json";
constexpr const char* kHtml = "text/html; charset=utf-8";
// httplib compresses a text body it builds itself (an error's text, a JSON answer) for a client
// that accepts it, so every answer may come compressed.
constexpr const char* kVaryEncoding = "Accept-Encoding";
constexpr std::size_t kMaxRequestBody = 64 * 1024; // GET and HEAD carry none

// httplib's set_header adds a field; a page's policy replaces the common one.
void SetPolicy(httplib::Response& response, const std::string& policy) {
    response.headers.erase("Content-Security-Policy");
    response.set_header("Content-Security-Policy", policy);
}

// The headers every answer carries, the host's own errors and httplib's included.
void SetCommonHeaders(httplib::Response& response, const std::string& date) {
    response.set_header("Date", date);
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Vary", kVaryEncoding);
    response.set_header("X-Frame-Options", "DENY");
    SetPolicy(response, ContentSecurityPolicyFor());
}

// A version stamp of one form of a file (its size and modification time): a change to either
// makes a cached copy stale.
struct FileStamp {
    std::string entityTag;
    std::string lastModified;
};

std::optional<FileStamp> StampOf(const std::filesystem::path& file, bool brotli) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error) {
        return std::nullopt;
    }
    const auto nanos = modified.time_since_epoch().count();
    std::ostringstream tag;
    tag << '"' << std::hex << size << '-' << nanos << (brotli ? "-br" : "") << '"';
    const auto modifiedUtc = std::chrono::file_clock::to_sys(modified);
    return FileStamp{tag.str(), FormatHttpDate(std::chrono::time_point_cast<std::chrono::system_clock::duration>(modifiedUtc))};
}

// If-None-Match lists tags (or "*"); a weak W/ prefix compares as the tag itself.
bool ListsTag(std::string_view list, std::string_view tag) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) {
            item.remove_prefix(1);
        }
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) {
            item.remove_suffix(1);
        }
        if (item.starts_with("W/")) {
            item.remove_prefix(2);
        }
        if (item == "*" || item == tag) {
            return true;
        }
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return false;
}

// A client's copy is current when its tag matches; without a tag, when it names this very
// modification time (browsers send back the Last-Modified they were given).
bool CopyIsCurrent(const httplib::Request& request, const FileStamp& stamp) {
    if (request.has_header("If-None-Match")) {
        return ListsTag(request.get_header_value("If-None-Match"), stamp.entityTag);
    }
    return request.has_header("If-Modified-Since") &&
           request.get_header_value("If-Modified-Since") == stamp.lastModified;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(content).str();
}

// Response::set_content copies; a wasm file is megabytes.
void SetBody(httplib::Response& response, std::string body, std::string_view contentType) {
    response.body = std::move(body);
    response.set_header("Content-Type", std::string(contentType));
}

// httplib 0.11 compresses a plain text body on every request a client accepts br for (brotli at
// quality 11: 10 ms for 2 KB, 40 ms for the game's script), and would compress a .br body a
// second time. A body of known length from a content provider goes out as it is, and httplib
// still cuts it to a single Range and leaves it out of a HEAD answer.
void SetFileBody(httplib::Response& response, std::string bytes, std::string_view contentType) {
    // A provider of length 0 gets neither a Content-Length nor an end, and the client waits.
    if (bytes.empty()) {
        SetBody(response, std::move(bytes), contentType);
        return;
    }
    const auto shared = std::make_shared<const std::string>(std::move(bytes));
    response.set_content_provider(shared->size(), std::string(contentType),
                                  [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      return sink.write(shared->data() + offset, length);
                                  });
}

// Several Accept-Encoding fields mean the same as one field with their values joined by commas.
std::string AcceptEncodingOf(const httplib::Request& request) {
    std::string joined;
    const std::size_t count = request.get_header_value_count("Accept-Encoding");
    for (std::size_t i = 0; i < count; ++i) {
        joined += (i == 0 ? "" : ",") + request.get_header_value("Accept-Encoding", i);
    }
    return joined;
}

// An error's text is for a person at a browser; httplib 0.11 would cut it to a requested
// Range and add a Content-Range, so a ranged request gets the status alone.
void SetError(const httplib::Request& request, httplib::Response& response, int status, const char* text) {
    response.status = status;
    if (request.ranges.empty()) {
        response.set_content(text, "text/plain; charset=utf-8");
    }
}

std::string BindError(const std::string& host, int port, int error) {
    const std::string where = "serve: cannot listen on " + host + " port " + std::to_string(port) + ": ";
    switch (error) {
    case EADDRINUSE:
        return where + "the port is already in use (stop the other server or pass --port)";
    case EADDRNOTAVAIL:
        return where + "the address is not one of this machine's";
    case EACCES:
        return where + "permission denied (ports below 1024 need privileges)";
    default:
        return where + "is the host a valid local address?";
    }
}

} // namespace

StaticServer::StaticServer(ServeOptions serveOptions, Clock dateClock, LogSink logSink)
    : options(std::move(serveOptions)), clock(std::move(dateClock)), log(std::move(logSink)) {
    if (!clock) {
        clock = [] { return std::chrono::system_clock::now(); };
    }
    if (!log) {
        log = [](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); };
    }
}

StaticServer::~StaticServer() { Stop(); }

std::optional<std::string> StaticServer::Open() {
    assert(!http && "StaticServer::Open() is called once per server");

    std::error_code error;
    if (!std::filesystem::exists(options.root, error)) {
        return "serve: web root '" + options.root.string() +
               "' does not exist (build the web version first, or pass --root)";
    }
    if (!std::filesystem::is_directory(options.root, error)) {
        return "serve: web root '" + options.root.string() + "' is not a directory";
    }
    if (options.config && !std::filesystem::is_regular_file(*options.config, error)) {
        return "serve: config file '" + options.config->string() + "' does not exist or is not a file";
    }
    resolver.emplace(options.root);
    configFile = options.config.value_or(resolver->Root() / "config.json");

    auto server = std::make_unique<GuardedHttpServer>(ConnectionLimits{}, [this] { return FormatHttpDate(clock()); });
    server->set_payload_max_length(kMaxRequestBody);
    // Every request is answered here, before httplib's own routing and file mounts.
    server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response);
        return httplib::Server::HandlerResponse::Handled;
    });
    // Errors httplib raises itself (a malformed request line, an unknown method, a bad range)
    // never reach Answer; they still get the common headers.
    server->set_error_handler(
        httplib::Server::HandlerWithResponse([this](const httplib::Request&, httplib::Response& response) {
            if (!response.has_header("Date")) {
                SetCommonHeaders(response, FormatHttpDate(clock()));
            }
            return httplib::Server::HandlerResponse::Unhandled;
        }));

    // httplib's default also sets SO_REUSEPORT, which lets a second server share a port in use
    // and take half its requests. SO_REUSEADDR alone still allows a quick restart.
    server->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // A response's last small segment would otherwise wait for the browser's delayed ACK (40 ms
    // on Linux), once per file of the first load.
    server->set_tcp_nodelay(true);

    errno = 0;
    const int bound = options.port == 0 ? server->bind_to_any_port(options.host)
                                        : (server->bind_to_port(options.host, options.port) ? options.port : -1);
    if (bound <= 0) {
        return BindError(options.host, options.port, errno);
    }
    server->WidenBacklog();
    port = bound;
    http = std::move(server);
    log("serving " + resolver->Root().string() + " on " + Url());
    return std::nullopt;
}

void StaticServer::Run() {
    assert(http && "StaticServer::Run() needs a successful Open() first");
    {
        std::lock_guard lock(runMutex);
        if (stopRequested) {
            return;
        }
        running = true;
    }
    http->listen_after_bind();
    running = false;
}

void StaticServer::Stop() {
    {
        std::lock_guard lock(runMutex);
        stopRequested = true;
        if (stopSent || !running) {
            return;
        }
        stopSent = true;
    }
    // httplib's stop() only acts once its accept loop runs; Run() may not have reached it yet.
    while (running && !http->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    http->StopWaiting();
    http->stop();
}

std::string StaticServer::Url() const {
    const bool ipv6 = options.host.find(':') != std::string::npos;
    const std::string host = ipv6 ? "[" + options.host + "]" : options.host;
    return "http://" + host + ":" + std::to_string(port);
}

void StaticServer::Answer(const httplib::Request& request, httplib::Response& response) const {
    SetCommonHeaders(response, FormatHttpDate(clock()));
    if (request.method != "GET" && request.method != "HEAD") {
        response.set_header("Allow", "GET, HEAD");
        SetError(request, response, 405, "405 Method Not Allowed\n");
        return;
    }

    // Status stays unset on success: httplib then answers 200, or 206 to a Range request.
    const std::string_view target = request.target;
    const std::string_view path = target.substr(0, target.find('?'));
    if (path == "/time") {
        // An empty 200 rather than a 204: any HTTP client counts it as a success.
        response.set_header("Cache-Control", kNoStore);
        response.set_header("Access-Control-Allow-Origin", "*");
        response.set_header("Access-Control-Expose-Headers", "Date");
        response.set_content("", "text/plain; charset=utf-8");
    } else if (path == "/config.json") {
        AnswerConfig(request, response);
    } else if (path == "/qvsversions") {
        AnswerVersions(response);
    } else {
        AnswerFile(request, response);
    }
}

void StaticServer::AnswerFile(const httplib::Request& request, httplib::Response& response) const {
    const PathResolution resolution = resolver->Resolve(request.target);
    if (resolution.verdict != PathVerdict::Serve) {
        SetError(request, response, 404, "404 Not Found\n");
        return;
    }
    // A range counts bytes of the file itself, so a ranged request gets the identity form.
    const std::optional<std::filesystem::path> brotli = FreshBrotliSibling(*resolver, resolution.file);
    const bool sendBrotli = brotli && !request.has_header("Range") && AcceptsBrotli(AcceptEncodingOf(request));
    const std::filesystem::path& source = sendBrotli ? *brotli : resolution.file;
    std::optional<std::string> content = ReadWholeFile(source);
    if (!content) {
        log("serve: cannot read " + source.string());
        SetError(request, response, 404, "404 Not Found\n");
        return;
    }
    response.set_header("Cache-Control", std::string(CacheControlFor(resolution.file)));
    const std::string_view type = MimeTypeFor(resolution.file);
    // A page's policy goes with its 304 too: a browser takes the headers of a 304 as the cached
    // page's own. It hashes the page's text, which the brotli form hides.
    if (type == kHtml) {
        const std::optional<std::string> page = sendBrotli ? ReadWholeFile(resolution.file) : content;
        SetPolicy(response, ContentSecurityPolicyFor(page.value_or("")));
    }
    if (const std::optional<FileStamp> stamp = StampOf(source, sendBrotli)) {
        response.set_header("ETag", stamp->entityTag);
        response.set_header("Last-Modified", stamp->lastModified);
        if (CopyIsCurrent(request, *stamp)) {
            response.status = 304;
            return;
        }
    }
    if (sendBrotli) {
        response.set_header("Content-Encoding", "br");
    }
    SetFileBody(response, std::move(*content), type);
}

// The default configuration lies in the root and is checked like any file there; one named on
// the command line is the operator's choice.
std::optional<std::string> StaticServer::ReadConfig() const {
    if (options.config) {
        return ReadWholeFile(*options.config);
    }
    const PathResolution resolution = resolver->ResolvePath(configFile);
    if (resolution.verdict != PathVerdict::Serve) {
        return std::nullopt;
    }
    return ReadWholeFile(resolution.file);
}

void StaticServer::AnswerConfig(const httplib::Request& request, httplib::Response& response) const {
    response.set_header("Cache-Control", kNoStore);
    std::optional<std::string> content = ReadConfig();
    if (!content) {
        SetError(request, response, 404, "404 Not Found\n");
        return;
    }
    SetBody(response, std::move(*content), kJson);
}

void StaticServer::AnswerVersions(httplib::Response& response) const {
    response.set_header("Cache-Control", kNoStore);
    const std::optional<std::string> config = ReadConfig();
    SetBody(response, VersionListJson(config.value_or("")), kJson);
}
