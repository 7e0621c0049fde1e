// Background: whether work may run on worker threads beside the frame, and the launch policy
// that follows. The browser page has no threads: there the program says so once at start, and
// work asked for "in the background" is deferred to its first use on the calling thread. Game
// and engine code ask here instead of branching on the platform themselves.
#pragma once

#include <future>

namespace flail::Background {

/// True where worker threads may be started (the default; the program turns it off in the page
/// before the engine starts). Read from any thread; set once, before any background work.
bool threads();
void setThreads(bool available);

/// std::launch::async where there are threads, else std::launch::deferred (the work runs on the
/// first get() or wait(), on that thread).
std::launch policy();

} // namespace flail::Background
