#pragma once

#include <string_view>

// Whether an Accept-Encoding field value lets us answer with a brotli body.
//
// The value is a comma-separated list of codings, each with optional ";name=value" parameters;
// names are case-insensitive and spaces or tabs around every part are ignored. A coding's q
// parameter is its weight: "q=0" (also "0.", "0.0" ... "0.000") refuses it, and a q that is not
// a valid weight ("1.5", ".5", "0.0001", "", a bare "q") refuses it too, since we cannot tell
// what the client meant. "br" with a positive weight accepts brotli; "*" accepts it only when br
// is not listed itself; br listed twice is refused if either entry refuses it. An empty value
// accepts nothing but identity.
bool AcceptsBrotli(std::string_view acceptEncoding);
