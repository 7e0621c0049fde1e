// AllocationTrace: while one is alive and FLAIL_ALLOCATION_TRACE is set, every counted heap
// allocation prints its size, thread and call stack to standard error (glibc's backtrace;
// `addr2line -e build/release/flail_alloc_tests` or gdb's `info symbol` reads the offsets). The
// allocation tests hold one over their counted frames, so a failing count can be traced to its
// source by running the test again with the variable set.
#pragma once

#include "program/allocation_counter.h"

#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

namespace flail {

class AllocationTrace {
  public:
    AllocationTrace() {
        if (!std::getenv("FLAIL_ALLOCATION_TRACE")) return;
        void* prime[1];
        ::backtrace(prime, 1); // loads the unwinder now, not inside the first traced allocation
        allocation_counter::onAllocation.store(&print);
        on_ = true;
    }
    ~AllocationTrace() {
        if (on_) allocation_counter::onAllocation.store(nullptr);
    }
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;

  private:
    static void print(std::size_t size) {
        static thread_local bool inside = false;
        if (inside) return;
        inside = true;
        void* frames[40];
        const int n = ::backtrace(frames, 40);
        char line[96];
        const int len = std::snprintf(line, sizeof line, "allocation of %zu bytes, thread %lu:\n", size,
                                      static_cast<unsigned long>(::pthread_self()));
        if (len > 0) (void)!::write(2, line, static_cast<std::size_t>(len));
        ::backtrace_symbols_fd(frames + 1, n - 1, 2);
        inside = false;
    }
    bool on_ = false;
};

} // namespace flail
