// The shared half of Web: delivery of answers on the main thread, and the limits. See web_ledger.h.
#include "engine/platform/web_ledger.h"

#include <algorithm>

namespace flail {

// Tracks each request from start to delivery through two lists under one mutex. open() adds it to
// active_, publish() stores its answer in slot_ and queues it in finished_, and deliver() moves
// the answer into the public fields, takes the request off active_ and runs its callback. The Web
// functions at the end forward to this one shared ledger.
WebLedger& WebLedger::instance() {
    static WebLedger ledger;
    return ledger;
}

std::shared_ptr<WebRequest> WebLedger::open(std::string_view url, WebRequest::Callback onDone) {
    auto request = std::make_shared<WebRequest>();
    request->url_ = std::string(url);
    request->onDone_ = std::move(onDone);
    std::lock_guard lock(mutex_);
    active_.push_back(request);
    return request;
}

void WebLedger::publish(const std::shared_ptr<WebRequest>& request, std::string error, std::string text,
                        long code) {
    std::lock_guard lock(mutex_);
    request->slot_ = {std::move(error), std::move(text), code};
    finished_.push_back(request);
}

// Both callers hold mutex_, since slot_ is written under it. The strings are moved out, so a slot
// is spent once revealed.
void WebLedger::reveal(WebRequest& request) {
    request.error_ = std::move(request.slot_.error);
    request.text_ = std::move(request.slot_.text);
    request.responseCode_ = request.slot_.responseCode;
    request.done_ = true;
}

void WebLedger::deliver() {
    std::vector<std::shared_ptr<WebRequest>> ready;
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return;
        // Takes the whole batch, so an answer filed during a callback waits for the next
        // deliver().
        ready.swap(finished_);
        for (const auto& request : ready) {
            reveal(*request);
            std::erase(active_, request);
        }
    }
    // Outside the lock: a callback may start the next request.
    for (const auto& request : ready) {
        if (!request->onDone_) continue;
        // Moved to a local so that its captures are released after the call, even if the caller
        // keeps the request.
        WebRequest::Callback callback = std::move(request->onDone_);
        callback(*request);
    }
}

// A request with no filed answer is dropped without becoming done, so publishing must come first.
void WebLedger::closeAll() {
    std::lock_guard lock(mutex_);
    for (const auto& request : finished_) {
        reveal(*request);
        request->onDone_ = nullptr;
    }
    finished_.clear();
    active_.clear();
}

size_t WebLedger::activeCount() {
    std::lock_guard lock(mutex_);
    return active_.size();
}

WebLedger::Limits WebLedger::limits() {
    std::lock_guard lock(mutex_);
    return limits_;
}

void WebLedger::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    std::lock_guard lock(mutex_);
    limits_.connectTimeout = connect;
    limits_.totalTimeout = total;
}

void WebLedger::setMaxBytes(size_t bytes) {
    std::lock_guard lock(mutex_);
    limits_.maxBytes = bytes;
}

std::string WebLedger::commonRefusal(std::string_view url) {
    // The cast keeps UTF-8 bytes from 0x80 up from comparing as negative where char is signed:
    // 0xC3 passes, a tab (0x09) is refused.
    for (char ch : url)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F)
            return "refused: the address has control characters";
    return {};
}

// Both forms answer these the same way.
void Web::update() {
    WebLedger::instance().deliver();
}

size_t Web::activeCount() {
    return WebLedger::instance().activeCount();
}

void Web::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    WebLedger::instance().setTimeouts(connect, total);
}

void Web::setMaxResponseBytes(size_t bytes) {
    WebLedger::instance().setMaxBytes(bytes);
}

} // namespace flail
