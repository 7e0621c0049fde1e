// Whether this process may start worker threads; see background.h.
#include "engine/base/background.h"

#include <atomic>

namespace flail::Background {
namespace {
std::atomic<bool>& available() {
    static std::atomic<bool> a{true};
    return a;
}
} // namespace

bool threads() {
    return available().load(std::memory_order_relaxed);
}
void setThreads(bool yes) {
    available().store(yes, std::memory_order_relaxed);
}
std::launch policy() {
    return threads() ? std::launch::async : std::launch::deferred;
}

} // namespace flail::Background
