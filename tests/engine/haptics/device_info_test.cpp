#include "engine/haptics/device_info.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceInfo, ApiLevelParseNeverThrowsAndFallsBackToAModernLevel) {
    struct Case {
        const char* description;
        int level;
    };
    const Case cases[] = {
        {"Android OS 10 / API-29 (QKQ1.190910.002/V12.0.3.0)", 29},
        {"Android OS 7.1.1 / API-25 (NMF26X/4018775)", 25},
        {"Android OS 8.0.0 / API-26 (OPR6.170623.013)", 26},
        {"Android OS 14 / API-34 (UP1A.231005.007-SM)", 34},  // a later "-" does not matter
        {"API- 31", 31},                                      // blanks around the number
        {"API-9 (GINGERBREAD)", 9},                           // a short level followed by text
        {"API-100", 100},
        {"Windows 11 (10.0.22631) 64bit", engine::kModernApiLevel},  // no "-"
        {"Linux 6.1.0-18-amd64", 18},  // the rule reads what it finds; only Android reports this form
        {"iOS-beta", engine::kModernApiLevel},  // no digits after the "-"
        {"API-", engine::kModernApiLevel},
        {"API-0", engine::kModernApiLevel},
        {"API--5", engine::kModernApiLevel},
        {"", engine::kModernApiLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(engine::ParseApiLevel(c.description), c.level);
    }
    EXPECT_EQ(engine::ParseApiLevel("no level here", 21), 21);
}

TEST(DeviceInfo, TheDesktopStandInReportsAModernPhoneReadOnce) {
    EXPECT_EQ(engine::ParseApiLevel(engine::OperatingSystemDescription(), -1), engine::kModernApiLevel);
    EXPECT_EQ(engine::ApiLevel(), engine::kModernApiLevel);
    EXPECT_EQ(engine::ApiLevel(), engine::ApiLevel());
}

}  // namespace
