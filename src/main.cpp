// Entry point of the flail program; everything lives in program/. The program counts its heap
// allocations here (a plain count on top of malloc) for --stats.
#include "program/cli.h"
#include "program/program.h"
#include "program/run_stats.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<long> g_allocations{0};
// Out of line, so the compiler does not pair the free() with a new-expression it can see.
[[gnu::noinline]] void release(void* p) noexcept {
    std::free(p);
}
} // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

int main(int argc, char** argv) {
    flail::RunStats::setAllocationCounter([] { return g_allocations.load(std::memory_order_relaxed); });
    std::vector<std::string> args(argv + 1, argv + argc);
    flail::ParseResult parsed = flail::parseArguments(args);
    if (!parsed.options) {
        std::fprintf(stderr, "flail: %s\n", parsed.error.c_str());
        return 2;
    }
    return flail::runProgram(*parsed.options);
}
