#pragma once

#include "frame/core/Log.h"

// Writes log lines to the browser console at their level.
Log::Sink BrowserLogSink();
