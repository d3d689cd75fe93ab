/*
 * Reads the arguments from left to right into a ServeOptions that starts with its defaults. The
 * first bad argument ends the parse through Failure, which adds the common prefix and help hint,
 * and the options gathered so far are dropped. Values are checked for form only; whether a
 * directory or file exists is not looked at here.
 */
#include "app/serve/ServeOptions.h"

#include <charconv>
#include <string_view>

namespace {

ServeOptionsParse Failure(std::string message) {
    return {std::nullopt, "serve: " + std::move(message) + " (see crumbclock serve --help)"};
}

} // namespace

ServeOptionsParse ServeOptions::Parse(const std::vector<std::string>& args) {
    ServeOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Parsing goes on after this, so a bad argument later in the line still gives an error
        // instead of the help.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }

        const std::size_t equals = arg.find('=');
        // Without '=' equals is npos and name is the whole argument. The split is at the first
        // '=', so "--root=a=b" has the value "a=b".
        const std::string_view name = arg.substr(0, equals);
        if (name != "--host" && name != "--port" && name != "--root" && name != "--config") {
            return Failure("unknown argument '" + std::string(arg) + "'");
        }
        std::string value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Advancing i keeps the loop from reading the value as an argument of its own.
            value = args[++i];
        } else {
            return Failure(std::string(name) + " needs a value");
        }
        if (value.empty()) {
            return Failure(std::string(name) + " needs a value");
        }

        if (name == "--host") {
            options.host = value;
        } else if (name == "--root") {
            options.root = value;
        } else if (name == "--config") {
            options.config = value;
        } else {
            int port = -1;
            const char* end = value.data() + value.size();
            // from_chars stops at the first non-digit, so "80x" yields 80 with stop before the end
            // and is refused; a number too big for int comes back as an error.
            const auto [stop, error] = std::from_chars(value.data(), end, port);
            if (error != std::errc{} || stop != end || port < 0 || port > 65535) {
                return Failure("--port must be a number from 0 to 65535, not '" + value + "'");
            }
            options.port = port;
        }
    }
    return {options, {}};
}

// The defaults in this text repeat the initializers in ServeOptions and must be changed along with
// them.
std::string ServeOptions::Usage() {
    return "usage: crumbclock serve [--host HOST] [--port PORT] [--root DIR] [--config FILE]\n"
           "Serves the web build of Crumb Clock.\n"
           "  --host HOST    address to listen on (default 127.0.0.1; keep it loopback)\n"
           "  --port PORT    port, 0 for any free one (default 8080)\n"
           "  --root DIR     directory of the web build, / serves its index.html (default .)\n"
           "  --config FILE  remote configuration served at /config.json\n"
           "                 (default DIR/config.json when present)\n";
}
