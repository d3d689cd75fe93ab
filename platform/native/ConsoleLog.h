#pragma once

#include "frame/core/Log.h"

// Writes log lines to standard error, one line each, with their level.
Log::Sink ConsoleLogSink();
