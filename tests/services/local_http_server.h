// A tiny HTTP server on 127.0.0.1 for the services tests: one thread, one connection at a time,
// fixed replies per path. A "hang" path accepts and then never answers. It stops when destroyed
// and, whatever happens, by itself after `lifetimeSeconds`, so a test can never leave it running.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace flail::test {

// Answers HTTP requests on loopback from a worker thread, so a test's client meets real sockets.
// The constructor binds a port and starts run(), which accepts a connection and hands it to
// serve(); serve() reads up to the blank line, looks the path up in replies_ and writes the reply,
// or a 404 for an unknown path. The test thread and the worker share replies_ without a lock, so a
// reply has to be in place before its request, while stop_ and requests_ are atomic.
class LocalHttpServer {
  public:
    struct Reply {
        int status = 200;
        std::string body;
        bool hang = false;
        double delaySeconds = 0; // the answer comes this long after the request
    };

    explicit LocalHttpServer(double lifetimeSeconds = 20) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname() below reads back which one it
        // was.
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        deadline_ = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(lifetimeSeconds));
        // Started last, because run() reads listener_ and deadline_ as soon as it begins.
        thread_ = std::thread([this] { run(); });
    }
    ~LocalHttpServer() {
        // The order matters: an idle run() sees stop_ within one 50 ms poll, and only after join()
        // is held_ out of the worker's hands.
        stop_ = true;
        thread_.join();
        for (int fd : held_)
            ::close(fd);
        ::close(listener_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Set replies before the first request for that path.
    void set(const std::string& path, Reply reply) { replies_[path] = std::move(reply); }
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }

    /// A port nothing listens on (bound once, then closed).
    static int deadPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

  private:
    void run() {
        while (!stop_ && std::chrono::steady_clock::now() < deadline_) {
            pollfd p{listener_, POLLIN, 0};
            // The short wait lets the loop look at stop_ and deadline_ again; a blocking accept()
            // could leave the destructor stuck in join().
            if (::poll(&p, 1, 50) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            serve(fd);
        }
    }
    void serve(int fd) {
        std::string request;
        char buf[2048];
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The blank line may arrive split over several reads, so the search covers all the text
        // gathered so far. A client that sends nothing is given up after about 2 seconds, still
        // counted, and treated as asking for /.
        while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        ++requests_;
        // For "GET /ok HTTP/1.1" start is 4 and end is 7, which gives /ok. Without a space find()
        // returns npos, and npos + 1 wraps to 0, which the start > 0 test catches.
        size_t start = request.find(' ') + 1, end = request.find(' ', start);
        std::string path = start > 0 && end != std::string::npos ? request.substr(start, end - start) : "/";
        auto it = replies_.find(path);
        Reply reply = it != replies_.end() ? it->second : Reply{404, "not here"};
        if (reply.delaySeconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(reply.delaySeconds));
        if (reply.hang) {
            held_.push_back(fd); // never answered; closed when the server stops
            return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: text/plain\r\n" +
                           "Content-Length: " + std::to_string(reply.body.size()) +
                           "\r\nConnection: close\r\n\r\n";
        std::string all = head + reply.body;
        for (size_t sent = 0; sent < all.size() && !stop_;) {
            // send() may take only part of a large body, so sent moves on by what it took.
            // MSG_NOSIGNAL turns a client that has hung up into an error return instead of a
            // SIGPIPE that would end the test process.
            ssize_t n = ::send(fd, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::chrono::steady_clock::time_point deadline_;
    std::map<std::string, Reply> replies_;
    std::vector<int> held_;
    std::thread thread_;
};

} // namespace flail::test
