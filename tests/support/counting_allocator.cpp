/*
 * Replaces the program's global operator new and delete so that a test can count the allocations
 * made on its own thread. Each new goes through one function, which counts only while that thread
 * is armed; AllocationCounter zeroes and arms on construction and disarms on destruction. Counters
 * on one thread share the same totals, so they must not overlap.
 */
#include "tests/support/counting_allocator.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread, so that worker threads allocating meanwhile do not count.
thread_local bool t_armed = false;
thread_local std::size_t t_count = 0;
thread_local std::size_t t_bytes = 0;

// The size is counted as requested, before any rounding: a zero-byte new adds one allocation and
// no bytes.
void* Allocate(std::size_t size, std::size_t align) {
    if (t_armed) {
        ++t_count;
        t_bytes += size;
    }
    // new must return a non-null pointer even for zero bytes, but malloc(0) may return null, which
    // would be taken for failure below.
    if (size == 0) size = 1;
    // aligned_alloc is given a multiple of the alignment: 100 bytes at 64 become 128.
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (size + align - 1) / align * align)
                  : std::malloc(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t align) {
    return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
// free accepts memory from both malloc and aligned_alloc, so all the deletes can share it.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace testing_support {

AllocationCounter::AllocationCounter() {
    t_count = 0;
    t_bytes = 0;
    t_armed = true;
}
AllocationCounter::~AllocationCounter() {
    t_armed = false;
}
std::size_t AllocationCounter::Count() const {
    return t_count;
}
std::size_t AllocationCounter::Bytes() const {
    return t_bytes;
}

}  // namespace testing_support
