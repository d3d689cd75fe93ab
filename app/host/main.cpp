// crumbclock: the native host. Verbs: --version, serve (the web build over HTTP), policy (the
// Content-Security-Policy a page is served with, for a server other than serve; with --nginx as
// the directive that deploy/nginx includes) and simulate (a whole run of the bakery played
// headless).

#include "app/serve/ContentSecurityPolicy.h"
#include "app/serve/StaticServer.h"
#include "sim/SimulateCommand.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* USAGE = "usage: crumbclock --version\n"
                              "       crumbclock serve [--host HOST] [--port PORT] [--root DIR] [--config FILE]\n"
                              "       crumbclock policy [--nginx] PAGE\n"
                              "       crumbclock simulate [--hours H] [--strategy idle|active|monkey] [--seed N]\n"
                              "                           [--sessions PLAY/AWAY,...] [--out DIR]\n";

int Serve(const std::vector<std::string>& args) {
    const ServeOptionsParse parsed = ServeOptions::Parse(args);
    if (!parsed.options) {
        std::cerr << parsed.error << '\n';
        return 2;
    }
    if (parsed.options->help) {
        std::cout << ServeOptions::Usage();
        return 0;
    }
    StaticServer server(*parsed.options);
    if (auto error = server.Open()) {
        std::cerr << *error << '\n';
        return 1;
    }
    server.Run();
    return 0;
}

int Policy(const std::vector<std::string>& args) {
    const bool nginx = !args.empty() && args[0] == "--nginx";
    if (args.size() != (nginx ? 2u : 1u)) {
        std::cerr << USAGE;
        return 2;
    }
    const std::string& path = args.back();
    std::ifstream page(path, std::ios::binary);
    if (!page.is_open()) {
        std::cerr << "crumbclock policy: cannot read " << path << '\n';
        return 1;
    }
    std::ostringstream html;
    html << page.rdbuf();
    const std::string policy = ContentSecurityPolicyFor(html.str());
    // `always`: on nginx's own error answers too, as serve sends it.
    std::cout << (nginx ? "add_header Content-Security-Policy \"" + policy + "\" always;" : policy) << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "crumbclock " << CRUMB_VERSION << '\n';
        return 0;
    }
    if (!args.empty() && args[0] == "serve") {
        return Serve({args.begin() + 1, args.end()});
    }
    if (!args.empty() && args[0] == "policy") {
        return Policy({args.begin() + 1, args.end()});
    }
    if (!args.empty() && args[0] == "simulate") {
        return SimulateCommand({args.begin() + 1, args.end()});
    }
    std::cerr << USAGE;
    return 2;
}
