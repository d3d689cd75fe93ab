#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ServeOptionsParse;

// The command line of `crumbclock serve`: what to serve and where.
struct ServeOptions {
    std::string host = "127.0.0.1";
    int port = 8080; // 0 picks a free port (StaticServer::Port tells which)
    std::filesystem::path root = ".";
    // The remote configuration document served at /config.json. Unset: <root>/config.json,
    // served when it exists at request time.
    std::optional<std::filesystem::path> config;
    bool help = false; // --help / -h: print Usage() and exit successfully

    // Parses the arguments after the verb, e.g. {"--port", "9000", "--root=build-web"}.
    // Accepts "--name value" and "--name=value"; a later repeat wins. Never throws: a bad,
    // empty or missing value or an unknown argument gives an error line naming it.
    static ServeOptionsParse Parse(const std::vector<std::string>& args);

    // The help text, several lines, ending in a newline.
    static std::string Usage();
};

// Exactly one of the two is meaningful: options when error is empty.
struct ServeOptionsParse {
    std::optional<ServeOptions> options;
    std::string error; // one line, e.g. "serve: --port needs a value"
};
