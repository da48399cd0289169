// tests/support/vec_compare.h: component-wise comparison of glm vectors within a tolerance, one EXPECT per
// component so a failure shows which one is off.
//   testing_support::ExpectNear(t.Position(), {10, 5, 0});           // within 1e-4
//   testing_support::ExpectNear(corner, want, 0.01f, "corner min");  // named in the failure
#pragma once

#include <string_view>
#include <type_traits>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

namespace testing_support {

template <glm::length_t N, class T, glm::qualifier Q>
void ExpectNear(const glm::vec<N, T, Q>& got, const std::type_identity_t<glm::vec<N, T, Q>>& want,
                std::type_identity_t<T> tolerance = T(1e-4), std::string_view what = {}) {
    for (glm::length_t i = 0; i < N; ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << what << (what.empty() ? "" : ": ") << "component " << i;
}

}  // namespace testing_support
