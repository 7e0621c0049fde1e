// Web in the browser: the same interface on emscripten_fetch (the page's XMLHttpRequest) instead
// of a curl worker thread, since a WebAssembly build has no threads. The browser calls back
// between frames on the one thread; results still wait for Web::update() to be published, so a
// request's state only ever changes there, as in the native form. Differences a caller may
// notice: only http and https (a page has no file system to read), one time-out for the whole
// request (the browser has no connect time-out), and another origin answers only when its server
// allows this one (CORS); a refused or unreachable server is one "network error".
#ifdef __EMSCRIPTEN__
#include "engine/base/text_util.h"
#include "engine/platform/web.h"
#include "engine/platform/web_ledger.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace flail {
namespace {

const std::string ABORTED = "aborted: the game is closing";

struct Transfer {
    std::shared_ptr<WebRequest> request;
    emscripten_fetch_t* fetch = nullptr;
    size_t maxBytes = 0;
};

// Transfers the browser is still running.
std::vector<std::unique_ptr<Transfer>>& running() {
    static std::vector<std::unique_ptr<Transfer>> transfers;
    return transfers;
}

// Whether the browser reads `url` as an address: it throws out of the fetch call otherwise.
EM_JS(int, flail_is_address, (const char* url), {
    try {
        new URL(UTF8ToString(url));
        return 1;
    } catch (e) {
        return 0;
    }
});

// Why `url` is not fetched, or "" when it is fine.
std::string refusal(const std::string& url) {
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://"))
        return "refused: only http and https addresses are fetched in the browser";
    if (std::string common = WebLedger::commonRefusal(url); !common.empty()) return common;
    if (!flail_is_address(url.c_str())) return "refused: not a web address";
    return {};
}

} // namespace

// Stops the browser's transfer behind a fetch and silences its handlers, so nothing calls back
// after we are done with it. emscripten_fetch_close alone frees the fetch but lets the transfer
// run on (and call back into freed memory).
EM_JS(void, flail_abort_transfer, (unsigned id), {
    var xhr = typeof Fetch != "undefined" && Fetch.xhrs[id - 1];
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
});

// The browser's callbacks, and the end every transfer comes to.
struct Fetches {
    static void publish(const std::shared_ptr<WebRequest>& request, std::string error, std::string text,
                        long code) {
        WebLedger::instance().publish(request, std::move(error), std::move(text), code);
    }

    // Publishes the result, forgets the transfer and frees the fetch; every end comes here once.
    static void finish(emscripten_fetch_t* fetch, std::string error, std::string text, long code) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        publish(transfer->request, std::move(error), std::move(text), code);
        std::erase_if(running(), [&](const auto& t) { return t.get() == transfer; }); // frees transfer
        fetch->userData = nullptr;
        fetch->readyState = 4; // done: closing frees it without calling back
        emscripten_fetch_close(fetch);
    }

    static void end(emscripten_fetch_t* fetch, bool ok) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        if (!transfer) return;
        std::string error, text;
        const long code = fetch->status == static_cast<unsigned short>(-1) ? 0 : fetch->status;
        const size_t bytes = static_cast<size_t>(fetch->numBytes);
        if (bytes > transfer->maxBytes) {
            error = "the reply is larger than " + std::to_string(transfer->maxBytes) + " bytes";
        } else if (ok || code >= 400) {
            if (fetch->data && bytes) text.assign(fetch->data, bytes);
            if (code >= 400) error = "HTTP " + std::to_string(code);
        } else if (code == 0) {
            // The browser tells scripts nothing more: refused, unreachable, time-out, or CORS.
            error = "network error (no answer in time, or the server does not allow this page's origin)";
        } else {
            error = "the request failed (status " + std::to_string(code) + ")";
        }
        finish(fetch, std::move(error), std::move(text), code);
    }

    static void stop(emscripten_fetch_t* fetch, std::string why) {
        flail_abort_transfer(fetch->id);
        finish(fetch, std::move(why), {}, 0);
    }

    static void onSuccess(emscripten_fetch_t* fetch) { end(fetch, true); }
    static void onError(emscripten_fetch_t* fetch) { end(fetch, false); }
    static void onProgress(emscripten_fetch_t* fetch) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        if (!transfer) return;
        // The server's announced length, or what has come so far.
        const uint64_t seen = std::max(fetch->totalBytes, fetch->dataOffset + fetch->numBytes);
        if (seen > transfer->maxBytes)
            stop(fetch, "the reply is larger than " + std::to_string(transfer->maxBytes) + " bytes");
    }

    static void abortAll() {
        auto& transfers = running();
        while (!transfers.empty()) {
            emscripten_fetch_t* fetch = transfers.back()->fetch;
            if (fetch)
                stop(fetch, ABORTED);
            else
                transfers.pop_back();
        }
    }
};

std::shared_ptr<WebRequest> Web::get(std::string_view url, WebRequest::Callback onDone) {
    WebLedger& ledger = WebLedger::instance();
    auto request = ledger.open(url, std::move(onDone));
    const std::string refused = refusal(request->url());
    if (!refused.empty()) {
        Fetches::publish(request, refused, {}, 0); // delivered by the next update(), like any result
        return request;
    }
    const WebLedger::Limits limits = ledger.limits(); // the browser has only the total time-out
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxBytes = limits.maxBytes;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeout.count());
    attr.onsuccess = Fetches::onSuccess;
    attr.onerror = Fetches::onError;
    attr.onprogress = Fetches::onProgress;
    attr.userData = transfer.get();
    Transfer* raw = transfer.get();
    running().push_back(std::move(transfer));
    raw->fetch = emscripten_fetch(&attr, request->url().c_str());
    if (!raw->fetch) {
        std::erase_if(running(), [&](const auto& t) { return t.get() == raw; });
        Fetches::publish(request, "could not start the request", {}, 0);
    }
    return request;
}

void Web::shutdown() {
    Fetches::abortAll();
    // Published without callbacks: the game is going away.
    WebLedger::instance().closeAll();
}

void Web::setReadFilesInPlace(bool) {} // a page reads no files

} // namespace flail
#endif
