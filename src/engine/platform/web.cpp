// Web implementation: one worker thread drives a curl multi handle with every transfer in
// flight. New requests and shutdown wake it at once (curl_multi_wakeup), so an abort never waits
// for a time-out. The worker only ever writes a request's private slot, under the lock.
//
// file:// addresses are read here, not by curl: curl's file reader blocks until the end of what it
// reads, with no time-out, so a FIFO or a device would hold the one worker (and the exit) for
// good. Only regular files are read, opened without blocking, under the same cap and time-out.
// The browser build has its own form in web_browser.cpp.
#ifndef __EMSCRIPTEN__
#include "engine/platform/web.h"
#include "engine/base/text_util.h"
#include "engine/platform/web_ledger.h"

#include "engine/platform/app.h"

#include <curl/curl.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace flail {
namespace {

struct Pending {
    std::shared_ptr<WebRequest> request;
    long connectMs;
    long totalMs;
    size_t maxBytes;
};

struct Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

const std::string ABORTED = "aborted: the game is closing";

struct WebState {
    std::mutex mutex;
    CURLM* multi = nullptr;
    std::thread worker;
    bool stopping = false;
    std::vector<Pending> incoming; // for the worker
    bool filesInPlace = false;     // headless: file:// is read inside get()

    ~WebState() { stopWorker(); } // a program that skipped shutdown(): no thread outlives main

    void stopWorker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        if (multi) curl_multi_wakeup(multi);
        if (worker.joinable()) worker.join();
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
    }
};

WebState& state() {
    static WebState instance;
    return instance;
}

} // namespace

namespace {

void publish(const std::shared_ptr<WebRequest>& request, std::string error, std::string text, long code) {
    WebLedger::instance().publish(request, std::move(error), std::move(text), code);
}

// Why `url` is not fetched, or "" when it is fine.
std::string refusal(std::string_view url) {
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://") &&
        !startsWithNoCase(url, "file://"))
        return "refused: only http, https and file addresses are fetched";
    return WebLedger::commonRefusal(url);
}

struct FileResult {
    std::string error;
    std::string text;
};

// The file a file:// address names: "file:///path" or "file://localhost/path", %-escapes decoded.
std::optional<std::string> filePath(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return std::nullopt;
    std::optional<std::string> path;
    char* host = nullptr;
    char* decoded = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PATH, &decoded, CURLU_URLDECODE) == CURLUE_OK) {
        bool localHost = curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host ||
                         std::string_view(host) == "localhost";
        std::string text = decoded;
        if (localHost && !text.empty() && text.find('\0') == std::string::npos) path = std::move(text);
    }
    curl_free(host);
    curl_free(decoded);
    curl_url_cleanup(parsed);
    return path;
}

FileResult readFile(const Pending& pending) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(pending.totalMs);
    std::optional<std::string> path = filePath(pending.request->url());
    if (!path) return {"refused: not a local file address", {}};
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
    int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {"could not open the file: " + std::string(std::strerror(errno)), {}};
    FileResult result;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.error = "refused: not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > pending.maxBytes) {
        result.error = "the reply is larger than " + std::to_string(pending.maxBytes) + " bytes";
    } else {
        char buffer[64 * 1024];
        for (;;) {
            ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result.error = "could not read the file: " + std::string(std::strerror(errno));
                break;
            }
            if (got == 0) break;
            if (result.text.size() + static_cast<size_t>(got) > pending.maxBytes) { // it grew meanwhile
                result.error = "the reply is larger than " + std::to_string(pending.maxBytes) + " bytes";
                break;
            }
            result.text.append(buffer, static_cast<size_t>(got));
            if (std::chrono::steady_clock::now() > deadline) {
                result.error = "timed out reading the file";
                break;
            }
        }
    }
    ::close(fd);
    if (!result.error.empty()) result.text.clear();
    return result;
}

size_t onBody(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

std::unique_ptr<Transfer> begin(CURLM* multi, const Pending& pending) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = pending.request;
    transfer->maxBytes = pending.maxBytes;
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    transfer->easy = easy;
    const std::string userAgent = "flail/" + std::string(App::version());
    curl_easy_setopt(easy, CURLOPT_URL, pending.request->url().c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");       // file:// never reaches curl
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"); // a server never redirects to a file
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, pending.connectMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, pending.totalMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(pending.maxBytes));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");          // the size cap counts decoded bytes
    curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str()); // curl copies option strings
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return nullptr;
    }
    return transfer;
}

void end(CURLM* multi, Transfer& transfer, CURLcode result) {
    long code = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
    std::string error, text;
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        error = "the reply is larger than " + std::to_string(transfer.maxBytes) + " bytes";
    } else if (result != CURLE_OK) {
        error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
    } else {
        text = std::move(transfer.body);
        if (code >= 400) error = "HTTP " + std::to_string(code);
    }
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
    publish(transfer.request, std::move(error), std::move(text), code);
}

void work(WebState& s) {
    std::vector<std::unique_ptr<Transfer>> running;
    for (;;) {
        std::vector<Pending> fresh;
        {
            std::lock_guard lock(s.mutex);
            if (s.stopping) break;
            fresh.swap(s.incoming);
        }
        for (const Pending& pending : fresh) {
            if (startsWithNoCase(pending.request->url(), "file://")) {
                FileResult file = readFile(pending);
                publish(pending.request, std::move(file.error), std::move(file.text), 0);
            } else if (auto transfer = begin(s.multi, pending))
                running.push_back(std::move(transfer));
            else
                publish(pending.request, "could not start the request", {}, 0);
        }
        int stillRunning = 0;
        curl_multi_perform(s.multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(s.multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(running.begin(), running.end(),
                                   [&](const auto& t) { return t->easy == message->easy_handle; });
            if (it == running.end()) continue;
            end(s.multi, **it, message->data.result);
            running.erase(it);
        }
        curl_multi_poll(s.multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& transfer : running) {
        curl_multi_remove_handle(s.multi, transfer->easy);
        curl_easy_cleanup(transfer->easy);
        publish(transfer->request, ABORTED, {}, 0);
    }
    std::vector<Pending> unstarted;
    {
        std::lock_guard lock(s.mutex);
        unstarted.swap(s.incoming);
    }
    for (const Pending& pending : unstarted)
        publish(pending.request, ABORTED, {}, 0);
}

} // namespace

std::shared_ptr<WebRequest> Web::get(std::string_view url, WebRequest::Callback onDone) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    WebLedger& ledger = WebLedger::instance();
    auto request = ledger.open(url, std::move(onDone));
    const std::string refused = refusal(url);
    if (!refused.empty()) {
        publish(request, refused, {}, 0); // delivered by the next update(), like any result
        return request;
    }
    const WebLedger::Limits limits = ledger.limits();
    Pending pending{request, static_cast<long>(limits.connectTimeout.count()),
                    static_cast<long>(limits.totalTimeout.count()), limits.maxBytes};
    WebState& s = state();
    bool inPlace = false;
    {
        std::lock_guard lock(s.mutex);
        inPlace = s.filesInPlace;
    }
    if (inPlace && startsWithNoCase(url, "file://")) {
        FileResult file = readFile(pending); // a regular file only, opened without blocking
        publish(request, std::move(file.error), std::move(file.text), 0);
        return request;
    }
    std::lock_guard lock(s.mutex);
    if (!s.worker.joinable()) {
        s.multi = curl_multi_init();
        if (!s.multi) {
            publish(request, "could not start the web worker", {}, 0);
            return request;
        }
        s.stopping = false;
        s.worker = std::thread([&s] { work(s); });
    }
    s.incoming.push_back(std::move(pending));
    curl_multi_wakeup(s.multi);
    return request;
}

void Web::shutdown() {
    WebState& s = state();
    s.stopWorker();
    // With the worker joined, every undelivered request has its answer filed (a result, or the
    // abort). They are published without callbacks: the game is going away.
    WebLedger::instance().closeAll();
    std::lock_guard lock(s.mutex);
    s.stopping = false;
}

void Web::setReadFilesInPlace(bool inPlace) {
    WebState& s = state();
    std::lock_guard lock(s.mutex);
    s.filesInPlace = inPlace;
}

} // namespace flail
#endif
