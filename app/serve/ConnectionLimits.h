#pragma once

#include "app/serve/ConnectionStream.h"
#include "app/serve/RequestHead.h"

#include <cstddef>

// What one client, and all clients together, may hold of the host.
struct ConnectionLimits {
    std::size_t perAddress = 16; // a browser opens six to a host
    std::size_t total = 512;
    std::size_t requestsPerConnection = 100;
    HeadLimits head;
    ConnectionStream::Timing timing;
};
