/*
 * Talks to a server on the loopback address over one blocking TCP socket. Bytes go out exactly as
 * given, and whatever comes in collects in a buffer that lasts between calls, from which read cuts
 * one reply at a time. Waiting is done with poll against a steady-clock deadline, so a silent
 * server costs at most the time asked for.
 */
#include "support/HttpProbe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace tenfold::testsupport {

HttpProbe::HttpProbe(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd_);
        // Marks the probe as not connected, which connected() reports and the destructor heeds.
        fd_ = -1;
        return;
    }
    // Without this, small pieces sent one after another could be held back and merged, which would
    // spoil tests that send slowly.
    const int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

HttpProbe::~HttpProbe() {
    if (fd_ >= 0) ::close(fd_);
}

bool HttpProbe::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error instead of a SIGPIPE that would end the test.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

HttpProbe::Reply HttpProbe::read(double timeoutSeconds, bool toHead) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    Reply r;
    for (;;) {
        const auto end = buffer_.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::size_t length = 0;
            const auto at = buffer_.find("Content-Length: ");
            // A match beyond the head belongs to the body or a later reply and is ignored. A reply
            // to HEAD may announce a length but carries no body.
            if (at != std::string::npos && at < end && !toHead)
                length = std::strtoul(buffer_.c_str() + at + 16, nullptr, 10);
            // With the blank line at 40 and a length of 5, the reply is whole at 40 + 4 + 5 = 49
            // bytes.
            if (buffer_.size() >= end + 4 + length) {
                r.head = buffer_.substr(0, end);
                r.body = buffer_.substr(end + 4, length);
                // Skips the nine characters of "HTTP/1.1 " to reach the status code.
                r.status = std::atoi(buffer_.c_str() + 9);
                // Bytes past this reply stay for the next read.
                buffer_.erase(0, end + 4 + length);
                return r;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // An unfinished reply returns status 0, but its bytes remain in the buffer.
        if (left.count() <= 0) return r;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return r;
        char buf[8192];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) return r;
        buffer_.append(buf, static_cast<std::size_t>(n));
    }
}

bool HttpProbe::closedWithin(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buf[4096];
        // Data that still arrives is dropped, not buffered for read. An end of stream or a reset
        // counts as closed.
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) return true;
    }
}

std::string HttpProbe::get(std::string_view path, std::string_view extraHeaders) {
    return "GET " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string(extraHeaders) +
           "\r\n";
}

}  // namespace tenfold::testsupport
