/*
 * A small server on a free loopback port that hands each connection to the test's handler on one
 * background thread, one after another. An eventfd carries the stop signal: the destructor writes
 * to it once and nobody reads it, so it stays readable and wakes the accept loop and any handler
 * waiting through the connection's methods. The handler must return for the destructor's join to
 * finish.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tenfold::testsupport {
namespace {

int listenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, and getsockname then tells which.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// Waits until fd is readable or the server stops; true when fd is readable.
bool waitReadable(int fd, int wakeFd, int timeoutMs) {
    pollfd p[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    if (::poll(p, 2, timeoutMs) <= 0) return false;
    // A stop wins over waiting data. Hang-ups and errors count as readable so that the following
    // recv meets them.
    return !(p[1].revents & POLLIN) && (p[0].revents & (POLLIN | POLLHUP | POLLERR));
}

}  // namespace

std::string LoopbackConnection::readRequest() {
    std::string request;
    char buf[1024];
    // Reads up to the blank line that ends the head. The 5 s apply to each wait, not to the whole
    // request, and on a time-out, a stop or a closed peer the part received so far is returned.
    while (request.find("\r\n\r\n") == std::string::npos && waitReadable(fd_, wakeFd_, 5000)) {
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
    }
    return request;
}

bool LoopbackConnection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Keeps the connection open without answering, for clients that must run into their own time-out.
void LoopbackConnection::holdUntilStopped() {
    pollfd p{wakeFd_, POLLIN, 0};
    while (::poll(&p, 1, 100) == 0) {
    }
}

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    // Listening starts before the thread does, so the port is known and clients can queue as soon
    // as the constructor returns.
    listenFd_ = listenOnLoopback(port_);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
    if (listenFd_ >= 0 && wakeFd_ >= 0) thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    const std::uint64_t one = 1;
    if (wakeFd_ >= 0) (void)!::write(wakeFd_, &one, sizeof one);
    // The thread still polls both descriptors, so they are closed only after it has ended.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

void LoopbackServer::serve() {
    for (;;) {
        pollfd p[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 || (p[1].revents & POLLIN)) return;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        LoopbackConnection connection(fd, wakeFd_);
        // The descriptor is closed once the handler returns, so a handler must not keep the
        // connection.
        handler_(connection);
        ::close(fd);
    }
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Takes a free port and releases it at once, so that a connection to it should find no listener.
int LoopbackServer::closedPort() {
    int port = 0;
    const int fd = listenOnLoopback(port);
    if (fd >= 0) ::close(fd);
    return port;
}

std::string LoopbackServer::reply(std::string_view body, std::string_view status,
                                  std::string_view extraHeaders) {
    // Content-Length is computed from the body. Each extra header must bring its own line end,
    // since only the closing blank line is added after them.
    std::string r = "HTTP/1.1 " + std::string(status) + "\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\nConnection: close\r\n" + std::string(extraHeaders) + "\r\n";
    r += body;
    return r;
}

}  // namespace tenfold::testsupport
