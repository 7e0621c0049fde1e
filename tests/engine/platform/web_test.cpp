// Web requests against a server this test starts on 127.0.0.1 (and file:// addresses): results
// only appear inside Web::update(), every failure is reported once and in time, replies are
// capped, and shutdown() aborts what is in flight. Nothing leaves the loopback interface.
#include "engine/platform/web.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

using namespace flail;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Builds the raw bytes of one HTTP reply. `headers` is pasted in as it stands, so an extra header
// must bring its own line ending, as "Location: /ok\r\n" does. "Connection: close" matches the
// server below, which answers once per connection and then closes it.
std::string reply(int status, const std::string& body, bool withLength = true,
                  const std::string& headers = "") {
    std::string text = "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\n" + headers;
    // With no length the client learns that the body is complete only from the connection closing,
    // and cannot know its size before it has arrived.
    if (withLength) text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return text + "\r\n" + body;
}

// A tiny HTTP server on 127.0.0.1. The handler gets the request path and returns the raw reply,
// or none to hold the connection open without a word. It serves a bounded number of connections
// and stops by itself after `lifetime`, whatever the test does.
class LoopbackServer {
  public:
    using Handler = std::function<std::optional<std::string>(const std::string& path)>;

    // The lifetime is counted from construction, not from the first connection. The handler runs
    // on the server's own thread, so anything it captures by reference must outlive this object.
    explicit LoopbackServer(Handler handler, int maxConnections = 64, std::chrono::seconds lifetime = 30s)
        : handler_(std::move(handler)), maxConnections_(maxConnections), deadline_(Clock::now() + lifetime) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, which asks the kernel for a free one at bind(). getsockname() then
        // writes the chosen number back into this struct, where port_ is taken from.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "loopback server did not start";
        port_ = ntohs(address.sin_port);
        // Started last, once the socket is listening and the other members are set. A client may
        // therefore connect as soon as the constructor returns, even before the thread reaches
        // accept().
        thread_ = std::thread([this] { serve(); });
    }
    // The thread must be joined before the listener is closed, because serve() still polls and
    // accepts on it. The join is usually over within some 20 ms, but a client that connected and
    // sent nothing can hold it for the 2 s wait in readPath().
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    // Counts accepted connections, whether or not a request was read or answered on them.
    int connections() const { return connections_; }

  private:
    // Handles one connection after another on one thread: the reply is sent in full before the
    // next accept(). Connections without an answer go into `held`, so a silent one does not keep
    // later clients waiting.
    void serve() {
        std::vector<int> held;
        while (!stop_ && Clock::now() < deadline_ && connections_ < maxConnections_) {
            pollfd waiting{listener_, POLLIN, 0};
            // The 20 ms wait sets how late stop_ or the deadline is noticed. Zero means nobody
            // came and a negative value an error; both go back to the loop's conditions.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            // Raised before the request is read, so a test can wait for a client to arrive even
            // when the handler will never answer it.
            ++connections_;
            std::optional<std::string> answer = handler_(readPath(client));
            if (!answer) {
                // The socket has to stay open: closing it would show the client an ended
                // connection at once, where the test wants silence that only a time-out or an
                // abort can end.
                held.push_back(client);
                continue;
            }
            // send() may take only part of a long reply, such as the 200000 byte one, so the rest
            // is offered again from where it stopped.
            for (size_t sent = 0; sent < answer->size();) {
                // MSG_NOSIGNAL turns a write to a connection the client has closed into an error
                // return. Without it the write would raise SIGPIPE, which by default ends the
                // whole test process.
                ssize_t n = ::send(client, answer->data() + sent, answer->size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break; // the client hung up (a refused size, say)
                sent += static_cast<size_t>(n);
            }
            ::close(client);
        }
        // Reached early when maxConnections_ is used up. The held sockets must still stay open
        // until the test ends or the lifetime passes, so the thread idles here before closing
        // them.
        while (!stop_ && Clock::now() < deadline_)
            std::this_thread::sleep_for(10ms);
        for (int client : held)
            ::close(client);
    }
    // Collects the request up to the blank line that ends its headers and returns the second word
    // of the first line: "GET /status HTTP/1.1" gives "/status". A client that hangs up, stays
    // quiet for 2 s or sends 64 KiB without a blank line ends the reading, and what has arrived by
    // then is used.
    static std::string readPath(int client) {
        std::string request;
        char buffer[4096];
        // The whole text is searched after each read, since the four end bytes may be split
        // between two of them.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 2000) <= 0) break;
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        // With no space at all `start` is npos, and npos + 1 wraps to 0. The second search is then
        // harmless, and the test on `start` below returns the empty path.
        size_t start = request.find(' '), stop = request.find(' ', start + 1);
        return start == std::string::npos || stop == std::string::npos
                   ? ""
                   : request.substr(start + 1, stop - start - 1);
    }

    Handler handler_;
    int maxConnections_;
    Clock::time_point deadline_;
    int listener_ = -1;
    int port_ = 0;
    // stop_ and connections_ are atomic because the test's thread and the server's thread use them
    // at the same time. The members above are set before the thread starts and only read
    // afterwards.
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

// A loopback port nobody listens on: bound for a moment to learn a free number, then closed.
int closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(s);
    return ntohs(address.sin_port);
}

// Runs frames (update + a short sleep) until the request is done or `limit` passes.
bool runUntilDone(const std::shared_ptr<WebRequest>& request, std::chrono::milliseconds limit = 10000ms) {
    const auto end = Clock::now() + limit;
    // A request that is already done returns true without another update(). One that never
    // finishes gives false at the limit instead of hanging the test, so callers assert on the
    // result.
    while (!request->isDone() && Clock::now() < end) {
        Web::update();
        std::this_thread::sleep_for(2ms);
    }
    return request->isDone();
}

class WebTest : public ::testing::Test {
  protected:
    // Web's settings are static and outlive a test, so a 400 ms time-out or a 1000 byte cap would
    // otherwise carry over into the next one. Shutdown comes first, so that nothing is in flight
    // while the limits change. The test's own server and locals are already gone by then.
    void TearDown() override {
        Web::shutdown();
        Web::setTimeouts(Web::DEFAULT_CONNECT_TIMEOUT, Web::DEFAULT_TOTAL_TIMEOUT);
        Web::setMaxResponseBytes(Web::DEFAULT_MAX_RESPONSE_BYTES);
        Web::setReadFilesInPlace(false);
    }
};

TEST_F(WebTest, ResultAppearsOnlyInsideUpdateWithItsCallbackOnce) {
    LoopbackServer server([](const std::string&) { return reply(200, "hello"); });
    int calls = 0;
    // Keeps the address the callback was given; comparing it with request.get() later shows that
    // it received the caller's own request object and not a copy.
    const WebRequest* seen = nullptr;
    auto request = Web::get(server.url("/status"), [&](const WebRequest& done) {
        ++calls;
        seen = &done;
        EXPECT_TRUE(done.isDone());
    });
    // This loop deliberately calls no update(): the connection has to come about without one,
    // which shows that the fetch runs apart from the frames.
    const auto end = Clock::now() + 2s;
    while (server.connections() == 0 && Clock::now() < end)
        std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(300ms); // the worker has long finished a loopback fetch by now
    EXPECT_FALSE(request->isDone()) << "no update(), no result";
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(runUntilDone(request));
    // Further frames after the result, to catch a callback that would be run a second time.
    for (int frame = 0; frame < 20; ++frame)
        Web::update();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, request.get());
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "hello");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(Web::activeCount(), 0u);
}

TEST_F(WebTest, RepliesStatusesAndRedirects) {
    LoopbackServer server([](const std::string& path) -> std::optional<std::string> {
        if (path == "/ok") return reply(200, "fine");
        if (path == "/unsized") return reply(200, std::string(3000, 'u'), false);
        if (path == "/missing") return reply(404, "no such page");
        if (path == "/broken") return reply(500, "");
        // The address is relative, so the client has to resolve it against this server and ask
        // again. The caller sees only the end of the chain: "/moved" yields the text "fine" and
        // code 200, not 301.
        if (path == "/moved") return reply(301, "", true, "Location: /ok\r\n");
        if (path == "/to-file") return reply(302, "", true, "Location: file:///etc/hostname\r\n");
        return reply(400, "?");
    });
    struct Case {
        const char* path;
        const char* error; // "" = success; otherwise a part of the error text
        std::string text;
        long code;
    };
    // A failing status is an error that still keeps its code and body: "/missing" gives "HTTP 404"
    // together with "no such page". For the refused redirect the code remains 302, the last reply
    // received.
    const Case cases[] = {
        {"/ok", "", "fine", 200},
        {"/unsized", "", std::string(3000, 'u'), 200},
        {"/missing", "HTTP 404", "no such page", 404},
        {"/broken", "HTTP 500", "", 500},
        {"/moved", "", "fine", 200},
        {"/to-file", "rotocol", "", 302}, // a server may not send us to a local file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = Web::get(server.url(c.path));
        ASSERT_TRUE(runUntilDone(request));
        // Success needs its own comparison: searching for an empty string succeeds in whatever
        // text it is given, so find() would also pass a request that failed.
        if (*c.error == '\0')
            EXPECT_EQ(request->error(), "");
        else
            EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        EXPECT_EQ(request->text(), c.text);
        EXPECT_EQ(request->responseCode(), c.code);
    }
}

TEST_F(WebTest, ReadsFileAddresses) {
    // The process id keeps test processes running side by side from using the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("flail-web-status-" + std::to_string(::getpid()) + ".txt");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the request can read it.
    std::ofstream(file) << "status text";
    auto found = Web::get("file://" + file.string());
    auto missing = Web::get("file://" + file.string() + ".missing");
    ASSERT_TRUE(runUntilDone(found));
    ASSERT_TRUE(runUntilDone(missing));
    EXPECT_EQ(found->error(), "");
    EXPECT_EQ(found->text(), "status text");
    EXPECT_NE(missing->error(), "");
    EXPECT_EQ(missing->text(), "");
    std::filesystem::remove(file);
}

// Read in place (headless runs), a file's result is there at the very next update() whatever a
// worker thread would have taken, the checks still refuse what could block, and nothing shows
// before that update.
TEST_F(WebTest, FilesReadInPlaceArriveAtTheNextUpdate) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("flail-web-in-place-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left; mkfifo() below fails if the
    // name already exists.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "status.txt", fifo = dir / "fifo";
    std::ofstream(file) << "status text";
    // Opening a FIFO for reading normally waits for a writer. Read in place, that wait would stop
    // the test's own thread, so the file type has to be checked without such an open.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Web::setReadFilesInPlace(true);
    struct Case {
        std::string url;
        const char* error; // "" for a good read
        const char* text;
    };
    const Case cases[] = {
        {"file://" + file.string(), "", "status text"},
        {"file://" + file.string() + ".missing", "could not open", ""},
        {"file://" + fifo.string(), "regular file", ""},
        {"file:///dev/zero", "regular file", ""},
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    int calls = 0;
    for (const Case& c : cases)
        requests.push_back(Web::get(c.url, [&](const WebRequest&) { ++calls; }));
    for (const auto& request : requests)
        EXPECT_FALSE(request->isDone()) << "results still wait for update()";
    // Exactly one update(), not runUntilDone(), because a loop would hide a result that came a
    // frame late. All four callbacks, failures included, must run within it.
    Web::update();
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(Web::activeCount(), 0u);
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        ASSERT_TRUE(requests[i]->isDone());
        if (*cases[i].error == '\0')
            EXPECT_EQ(requests[i]->error(), "");
        else
            EXPECT_NE(requests[i]->error().find(cases[i].error), std::string::npos) << requests[i]->error();
        EXPECT_EQ(requests[i]->text(), cases[i].text);
    }
    std::filesystem::remove_all(dir);
}

// A FIFO nobody writes to, a device that never ends, a folder: none may hold the one worker, so
// a request behind them still gets its reply and shutdown() returns at once.
TEST_F(WebTest, FileAddressesThatCouldBlockAreRefusedAndNeverHoldTheWorker) {
    LoopbackServer server([](const std::string&) { return reply(200, "still served"); });
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("flail-web-files-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path fifo = dir / "fifo", big = dir / "big.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(big) << std::string(2000, 'b');
    // Lowered so that the 2000 byte file is over the limit.
    Web::setMaxResponseBytes(1000);
    struct Case {
        std::string url;
        const char* error;
    };
    // The first four are refused for what they are, the fifth for its size, and the last because
    // its address names a host.
    const Case cases[] = {
        {"file://" + fifo.string(), "regular file"},
        {"file:///dev/zero", "regular file"},
        {"file:///dev/urandom", "regular file"},
        {"file://" + dir.string(), "regular file"},
        {"file://" + big.string(), "larger than 1000 bytes"},
        {"file://elsewhere.example/etc/hostname", "refused"},
    };
    const auto start = Clock::now();
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const Case& c : cases)
        requests.push_back(Web::get(c.url));
    // Queued behind the six file requests. Its reply within 3 s shows that none of them kept the
    // worker.
    auto after = Web::get(server.url("/after"));
    ASSERT_TRUE(runUntilDone(after, 3000ms));
    EXPECT_EQ(after->text(), "still served");
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        ASSERT_TRUE(runUntilDone(requests[i], 1000ms));
        EXPECT_NE(requests[i]->error().find(cases[i].error), std::string::npos) << requests[i]->error();
        EXPECT_EQ(requests[i]->text(), "");
    }
    EXPECT_LT(Clock::now() - start, 2s);
    // No update() runs between this request and the shutdown, so isDone() can turn true only
    // through shutdown() itself.
    auto held = Web::get("file://" + fifo.string()); // once more, then exit at once
    const auto shutdownStart = Clock::now();
    Web::shutdown();
    EXPECT_LT(Clock::now() - shutdownStart, 1s);
    EXPECT_TRUE(held->isDone());
    std::filesystem::remove_all(dir);
}

TEST_F(WebTest, OtherSchemesAreRefusedWithoutContactingAnything) {
    // Here only to be counted: its connection count must still be zero at the end.
    LoopbackServer server([](const std::string&) { return reply(200, "should not be asked"); });
    const std::string port = std::to_string(server.port());
    // Besides foreign schemes the list holds an address with no scheme, an empty one, and an http
    // address whose line break would otherwise put a further header line into the request.
    const std::string refused[] = {
        "ftp://127.0.0.1:" + port + "/x",
        "gopher://127.0.0.1:" + port + "/",
        "dict://127.0.0.1:" + port + "/",
        "javascript:alert(1)",
        "127.0.0.1:" + port,
        "",
        "http://127.0.0.1:" + port + "/\r\nInjected: header",
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        int calls = 0;
        auto request = Web::get(url, [&](const WebRequest&) { ++calls; });
        EXPECT_FALSE(request->isDone()) << "even a refusal is delivered by update()";
        // The first update() has to deliver the refusal; the second must not run the callback
        // again, so `calls` stays at 1.
        Web::update();
        Web::update();
        EXPECT_TRUE(request->isDone());
        // rfind() with position 0 can match only at the very start, so this checks that the text
        // begins with "refused".
        EXPECT_EQ(request->error().rfind("refused", 0), 0u) << request->error();
        EXPECT_EQ(calls, 1);
    }
    // Gives a stray connection time to be accepted, as the server looks at its listener in waits
    // of 20 ms. Without the pause a count of zero would prove little.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(WebTest, UnreachableAndSilentServersEachFailOnceInTime) {
    LoopbackServer silent([](const std::string&) { return std::nullopt; });
    // The connect limit comes first, then the limit for the whole request. The silent server
    // accepts at once, so it is the 400 ms total that ends its request.
    Web::setTimeouts(1000ms, 400ms);
    int refusedCalls = 0, silentCalls = 0;
    const auto start = Clock::now();
    auto refused = Web::get("http://127.0.0.1:" + std::to_string(closedPort()) + "/",
                            [&](const WebRequest&) { ++refusedCalls; });
    auto mute = Web::get(silent.url("/status"), [&](const WebRequest&) { ++silentCalls; });
    ASSERT_TRUE(runUntilDone(refused, 5000ms));
    ASSERT_TRUE(runUntilDone(mute, 5000ms));
    const auto took = Clock::now() - start;
    // Keeps running frames after both have failed, so a second report of either would show in the
    // counts.
    for (int frame = 0; frame < 50; ++frame) {
        Web::update();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(refusedCalls, 1);
    EXPECT_EQ(silentCalls, 1);
    EXPECT_NE(refused->error(), "");
    EXPECT_NE(mute->error().find("timed out"), std::string::npos) << mute->error();
    // The bound is 50 ms below the time-out to leave room for timer differences.
    EXPECT_GE(took, 350ms) << "the silent server got its full time-out";
    // One connection only: a request that timed out is not tried again.
    EXPECT_EQ(silent.connections(), 1);
    std::printf("[ figures  ] refused port and 400 ms time-out both reported after %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
}

TEST_F(WebTest, RepliesOverTheCapAreRefused) {
    LoopbackServer server([](const std::string& path) -> std::optional<std::string> {
        // This reply announces its 5000 bytes, so it can be refused from the header. "/unsized"
        // announces nothing, so its size shows only as the bytes come in.
        if (path == "/sized") return reply(200, std::string(5000, 's'));
        if (path == "/unsized") return reply(200, std::string(200000, 'u'), false);
        return reply(200, std::string(1000, 'e'));
    });
    Web::setMaxResponseBytes(1000);
    for (const char* path : {"/sized", "/unsized"}) {
        SCOPED_TRACE(path);
        auto request = Web::get(server.url(path));
        ASSERT_TRUE(runUntilDone(request));
        EXPECT_NE(request->error().find("larger than 1000 bytes"), std::string::npos) << request->error();
        EXPECT_EQ(request->text(), "");
    }
    // The cap is inclusive: 1000 bytes against a limit of 1000 is accepted whole.
    auto exact = Web::get(server.url("/exact"));
    ASSERT_TRUE(runUntilDone(exact));
    EXPECT_EQ(exact->error(), "");
    EXPECT_EQ(exact->text().size(), 1000u);
}

TEST_F(WebTest, ManyRequestsAtOnceEachGetTheirOwnReply) {
    // The path is echoed into the body, so a reply handed to the wrong request shows up as a wrong
    // number.
    LoopbackServer server([](const std::string& path) { return reply(200, "reply for " + path); });
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (size_t i = 0; i < 20; ++i)
        requests.push_back(Web::get(server.url("/n" + std::to_string(i))));
    // Updates made while waiting for one request may also finish later ones; for those
    // runUntilDone() returns at once.
    for (size_t i = 0; i < 20; ++i) {
        ASSERT_TRUE(runUntilDone(requests[i]));
        EXPECT_EQ(requests[i]->text(), "reply for /n" + std::to_string(i));
    }
}

TEST_F(WebTest, ShutdownAbortsWhatIsInFlightAtOnce) {
    LoopbackServer silent([](const std::string&) { return std::nullopt; });
    int calls = 0;
    auto first = Web::get(silent.url("/a"), [&](const WebRequest&) { ++calls; });
    auto second = Web::get(silent.url("/b"), [&](const WebRequest&) { ++calls; });
    const auto end = Clock::now() + 2s;
    // Both requests must have reached the server before the shutdown, or the test would not cover
    // aborting open connections. As the server never answers the first, this also shows that the
    // second does not wait for it.
    while (silent.connections() < 2 && Clock::now() < end)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(silent.connections(), 2);
    const auto start = Clock::now();
    Web::shutdown(); // 30 s time-outs: only the abort can end these
    const auto took = Clock::now() - start;
    EXPECT_LT(took, 2s);
    for (const auto& request : {first, second}) {
        EXPECT_TRUE(request->isDone());
        EXPECT_NE(request->error().find("aborted"), std::string::npos) << request->error();
    }
    // A callback left queued by the shutdown would run here and raise `calls`.
    Web::update();
    EXPECT_EQ(calls, 0) << "no callbacks while the game closes";
    EXPECT_EQ(Web::activeCount(), 0u);
    std::printf("[ figures  ] shutdown aborted 2 hanging requests in %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));

    // Shutdown is not final: the next get() has to start the service again.
    LoopbackServer server([](const std::string&) { return reply(200, "again"); });
    auto after = Web::get(server.url());
    ASSERT_TRUE(runUntilDone(after)) << "Web works again after a shutdown";
    EXPECT_EQ(after->text(), "again");
}

} // namespace
