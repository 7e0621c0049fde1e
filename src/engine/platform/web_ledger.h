// The bookkeeping both forms of Web share (the curl worker in web.cpp, the browser's fetch in
// web_browser.cpp): which requests are still owed an answer, which have one waiting for the next
// update(), and the limits new requests start with. Results are filled in from any thread and
// published on the main thread only, so a request's state changes only inside Web::update().
#pragma once

#include "engine/platform/web.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace flail {

class WebLedger {
  public:
    struct Limits {
        std::chrono::milliseconds connectTimeout = Web::DEFAULT_CONNECT_TIMEOUT;
        std::chrono::milliseconds totalTimeout = Web::DEFAULT_TOTAL_TIMEOUT;
        size_t maxBytes = Web::DEFAULT_MAX_RESPONSE_BYTES;
    };

    static WebLedger& instance();

    /// A new request for `url`, owed an answer from now on. Main thread.
    std::shared_ptr<WebRequest> open(std::string_view url, WebRequest::Callback onDone);
    /// Files the answer; the next deliver() makes it visible. Any thread.
    void publish(const std::shared_ptr<WebRequest>& request, std::string error, std::string text, long code);
    /// Makes the filed answers visible and runs their callbacks. Main thread.
    void deliver();
    /// Makes the filed answers visible without callbacks and forgets every request: the game is
    /// closing. Call once nothing can publish any more. Main thread.
    void closeAll();
    size_t activeCount();

    Limits limits();
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    void setMaxBytes(size_t bytes);

    /// Why an address is refused by both forms (control characters), or "" when it is not.
    static std::string commonRefusal(std::string_view url);

  private:
    static void reveal(WebRequest& request);

    std::mutex mutex_;
    std::vector<std::shared_ptr<WebRequest>> finished_; // answers filed, for deliver()
    std::vector<std::shared_ptr<WebRequest>> active_;   // opened, not yet delivered
    Limits limits_;
};

} // namespace flail
