// Web: fetches a text by URL (http, https, file://) on one worker thread with libcurl. Results
// come back on the main thread: the worker finishes into a private slot and Web::update(), called
// once per frame, publishes it, so a request's state only ever changes inside update().
//
//     auto request = Web::get(url);          // later frames:
//     if (request->isDone()) use(request->error().empty() ? request->text() : fallback);
//
// Every request finishes: connect time-out 10 s, total 30 s, a 4 MiB cap on the reply, and
// Web::shutdown() at exit aborts what is left. A file:// address is read only when it names a
// regular file (a FIFO or a device is refused: it could block forever), under the same cap and
// time-out. Other schemes are refused with an error. Nothing
// here logs; the caller decides what a failure means.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace flail {

class WebLedger;

/// One fetch. Shared by the caller and Web until it is delivered; main thread only.
class WebRequest {
  public:
    using Callback = std::function<void(const WebRequest&)>;

    const std::string& url() const { return url_; }
    /// Becomes true once, inside Web::update() (or Web::shutdown()).
    bool isDone() const { return done_; }
    /// Empty when the fetch worked; otherwise why not: transport errors, time-outs, a refused
    /// scheme, a reply over the size cap, an HTTP status of 400 or more ("HTTP 404"), or an abort.
    const std::string& error() const { return error_; }
    /// The reply body. Kept for HTTP errors (a server's error page), empty for other failures.
    const std::string& text() const { return text_; }
    /// The HTTP status (0 for file:// and for failures before a reply).
    long responseCode() const { return responseCode_; }

  private:
    friend class WebLedger;
    struct Result {
        std::string error;
        std::string text;
        long responseCode = 0;
    };

    std::string url_;
    bool done_ = false;
    std::string error_;
    std::string text_;
    long responseCode_ = 0;
    Callback onDone_;
    Result slot_; // filed by WebLedger::publish() under its lock, published by update()
};

class Web {
  public:
    static constexpr std::chrono::milliseconds DEFAULT_CONNECT_TIMEOUT{10000};
    static constexpr std::chrono::milliseconds DEFAULT_TOTAL_TIMEOUT{30000};
    static constexpr size_t DEFAULT_MAX_RESPONSE_BYTES = 4 * 1024 * 1024;

    /// Starts fetching `url`; `onDone` (optional) runs once, inside the update() that delivers
    /// the result. Main thread.
    static std::shared_ptr<WebRequest> get(std::string_view url, WebRequest::Callback onDone = nullptr);
    /// Publishes finished requests and runs their callbacks. Once per frame, main thread.
    static void update();
    /// Aborts and joins everything in flight; unfinished requests become done with an "aborted"
    /// error and no callback runs. At program exit (Web may be used again after). Main thread.
    static void shutdown();
    /// Requests started but not yet delivered.
    static size_t activeCount();

    /// Time-outs for requests started afterwards (tests shorten them). Main thread.
    static void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    /// Reply size cap for requests started afterwards. Main thread.
    static void setMaxResponseBytes(size_t bytes);
    /// Reads file:// addresses inside get() instead of on the worker; the result is still
    /// delivered by the next update(). Headless runs turn it on: on a manual clock a frame costs
    /// no real time, so a worker's progress counted in frames would only be thread timing, and a
    /// seeded run would differ from the last. The same checks, cap and time-out apply. Main thread.
    static void setReadFilesInPlace(bool inPlace);
};

} // namespace flail
