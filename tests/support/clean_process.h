// The test binary runs every test in one process (CI shuffles their order), and some game state
// is process-wide: the ad network, the event bus, the time scale, the scenes' next-load settings,
// the resource registrations, input, the screen's size (a battle sizes its arena by it), the web
// settings. resetProcessState() puts all of it back
// as a fresh process has it. A listener calls it before and after every test, so no test
// inherits what another left (an ad card still open would hold its game time); fixtures call it
// themselves when one test plays several battles from scratch.
#pragma once

namespace flail::test {

/// Main thread, between runs: no engine alive, or one with nothing loaded yet (a Harness made a
/// moment ago; its own settings, such as reading local files in place, are kept).
void resetProcessState();

} // namespace flail::test
