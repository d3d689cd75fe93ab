#pragma once
// A fresh in-memory platform per test, with the failing log sink.

#include "platform/memory/MemoryPlatform.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

class PlatformTest : public ::testing::Test {
protected:
    void TearDown() override { log.Verify(); }

    TestLog log;
    MemoryStoreBackend backend;
    MemoryPlatform platform{backend, log.Sink()};
};
