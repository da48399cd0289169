/*
 * Checks a store of resources keyed by path, where a registered factory makes the object on the
 * first load and later loads share it. The store is static, so the tests unregister their paths
 * when done.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct Material {
    std::string name;
};

TEST(Resources, LoadsARegisteredResourceOnceAndSharesIt) {
    int made = 0;
    // The factory refers to a local counter, so it must not be called once this test has returned.
    Resources::Register<Material>("Gray/gray_image_001m", [&] {
        ++made;
        return std::make_shared<Material>(Material{"gray"});
    });
    auto a = Resources::Load<Material>("Gray/gray_image_001m");
    auto b = Resources::Load<Material>("Gray/gray_image_001m");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "gray");
    EXPECT_EQ(a, b);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(Resources::Unregister("Gray/gray_image_001m"));
    EXPECT_FALSE(Resources::Has("Gray/gray_image_001m"));
}

TEST(Resources, MissingPathOrWrongTypeGivesNullWithAWarning) {
    Resources::Register<Material>("UILayer", [] { return std::make_shared<Material>(); });
    LogCapture log;
    EXPECT_EQ(Resources::Load<Material>("Nowhere"), nullptr);
    // The path exists but holds a Material, so the type mismatch warns just as the unknown path
    // above does, giving two messages.
    EXPECT_EQ(Resources::Load<int>("UILayer"), nullptr);
    EXPECT_EQ(log.Count("resources:"), 2);
    Resources::Unregister("UILayer");
}

}  // namespace
}  // namespace engine
