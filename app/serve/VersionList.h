#pragma once

#include <string>
#include <string_view>

// The body of /qvsversions: the published versions as a small JSON document,
// {"versions":[1.2]}, taken from the remote configuration's number "AndroidVersion".
// The game only logs this body. A configuration that is not JSON, not an object or has no
// numeric "AndroidVersion" gives {"versions":[]}.
std::string VersionListJson(std::string_view configJson);
