/*
 * Builds the policy from two fixed halves with the page's script hashes between them. The first
 * half ends inside the script-src list and the second opens with a semicolon, so the hashes join
 * that list; without inline scripts the halves simply meet.
 */
#include "app/serve/ContentSecurityPolicy.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr std::string_view kPolicyStart = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'";
constexpr std::string_view kPolicyRest = "; style-src 'self'; img-src 'self'; connect-src 'self'; "
                                         "media-src 'self'; manifest-src 'self'; base-uri 'none'; "
                                         "form-action 'none'; frame-ancestors 'none'";

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

std::string HashSource(std::string_view script) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(script.data()), script.size(), digest.data());
    // Base64 writes 4 characters for every 3 bytes begun: 32 bytes give 44, and one more holds the
    // closing zero that EVP_EncodeBlock writes.
    std::array<unsigned char, 4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1> base64{};
    EVP_EncodeBlock(base64.data(), digest.data(), static_cast<int>(digest.size()));
    return " 'sha256-" + std::string(reinterpret_cast<const char*>(base64.data())) + "'";
}

// An inline script is a <script> element with no src attribute; its text runs from the end of
// the opening tag to "</script".
std::string InlineScriptHashes(std::string_view html) {
    // Tags are searched in the lowered copy, which has the same length, so its offsets also fit
    // html. The hash must cover the original bytes, since browsers hash the text as sent.
    const std::string lowered = Lowered(html);
    std::string hashes;
    std::size_t at = 0;
    while ((at = lowered.find("<script", at)) != std::string::npos) {
        const std::size_t tagEnd = lowered.find('>', at);
        if (tagEnd == std::string::npos) {
            break;
        }
        const std::size_t close = lowered.find("</script", tagEnd);
        if (close == std::string::npos) {
            break;
        }
        const std::string_view tag = std::string_view(lowered).substr(at, tagEnd - at);
        if (tag.find(" src") == std::string_view::npos) {
            // In "<script>a()</script>" tagEnd is 7 and close is 11, so 3 characters from offset 8
            // are hashed.
            hashes += HashSource(html.substr(tagEnd + 1, close - tagEnd - 1));
        }
        // Going on from the closing tag keeps a "<script" inside a script's own text from counting
        // as another element.
        at = close;
    }
    return hashes;
}

} // namespace

std::string ContentSecurityPolicyFor(std::string_view html) {
    return std::string(kPolicyStart) + InlineScriptHashes(html) + std::string(kPolicyRest);
}
