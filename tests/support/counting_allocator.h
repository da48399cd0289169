// tests/support/counting_allocator.h: counts heap allocations made by one thread while armed. Link
// counting_allocator.cpp into a test binary of its own: it replaces the global operator new for the
// whole process.
#pragma once

#include <cstddef>

namespace testing_support {

// Counts allocations made on the calling thread from construction until destruction.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    [[nodiscard]] std::size_t Count() const;
    [[nodiscard]] std::size_t Bytes() const;
};

}  // namespace testing_support
