// A deliberately misbehaving HTTP server for tests: one thread on a free loopback port that hands
// each connection, one at a time, to a scripted handler.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace tenfold::testsupport {

class LoopbackConnection {
public:
    LoopbackConnection(int fd, int wakeFd) : fd_(fd), wakeFd_(wakeFd) {}
    std::string readRequest();          // up to the blank line after the headers
    bool send(std::string_view bytes);  // false once the client has gone
    void holdUntilStopped();            // keeps the connection open and silent
private:
    int fd_;
    int wakeFd_;
};

class LoopbackServer {
public:
    using Handler = std::function<void(LoopbackConnection&)>;
    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;

    // A loopback port on which nothing listens (connections are refused).
    static int closedPort();
    // A whole reply with the given status line tail, headers and body.
    static std::string reply(std::string_view body, std::string_view status = "200 OK",
                             std::string_view extraHeaders = "");

private:
    void serve();
    Handler handler_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace tenfold::testsupport
