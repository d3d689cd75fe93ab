#pragma once

#include <string>
#include <string_view>

// The Content-Security-Policy of an answer: the page's own scripts, styles, pictures and
// requests from this host only, WebAssembly compiled from it, nothing else, and no framing by
// anyone. An HTML answer's inline scripts are allowed by their SHA-256 hashes, so the policy
// follows the page as it changes; any other answer gets the policy with no inline script.
std::string ContentSecurityPolicyFor(std::string_view html = {});
