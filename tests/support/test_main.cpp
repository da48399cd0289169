#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read their expectations from LogCapture; the console only needs the warnings.
    engine::Log::SetLevel(engine::LogLevel::Warn);
    return RUN_ALL_TESTS();
}
