// The counting operator new of an executable: every heap allocation through new (the standard
// library's containers and strings included) adds one to a running total, on top of malloc. An
// executable's main file includes this header once (the replacement operators are defined here,
// and a program may hold only one set); the libraries stay free of a global replacement.
// `flail --stats`, the combat benchmark and the allocation test binary read the total. Another
// file of the same executable that only reads it defines FLAIL_ALLOCATION_COUNT_ONLY first.
// `onAllocation`, when set, is called with each counted allocation's size (on the allocating
// thread, after the count): the way to find where a stray allocation comes from.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace flail::allocation_counter {
inline std::atomic<long> count{0};
using Hook = void (*)(std::size_t size);
inline std::atomic<Hook> onAllocation{nullptr};
/// Heap allocations so far; a difference of two readings counts what happened between them.
inline long total() {
    return count.load(std::memory_order_relaxed);
}
// Out of line, so the compiler does not pair the free() with a new-expression it can see.
[[gnu::noinline]] inline void release(void* p) noexcept {
    std::free(p);
}
} // namespace flail::allocation_counter

#ifndef FLAIL_ALLOCATION_COUNT_ONLY
void* operator new(std::size_t size) {
    flail::allocation_counter::count.fetch_add(1, std::memory_order_relaxed);
    if (auto hook = flail::allocation_counter::onAllocation.load(std::memory_order_relaxed)) hook(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    flail::allocation_counter::count.fetch_add(1, std::memory_order_relaxed);
    if (auto hook = flail::allocation_counter::onAllocation.load(std::memory_order_relaxed)) hook(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
void operator delete(void* p) noexcept {
    flail::allocation_counter::release(p);
}
void operator delete[](void* p) noexcept {
    flail::allocation_counter::release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    flail::allocation_counter::release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    flail::allocation_counter::release(p);
}
#endif
