// A plain TCP client for tests of the service: sends bytes as they stand (malformed, slow,
// endless) and reads replies one at a time, with time-outs.
#pragma once

#include <string>
#include <string_view>

namespace tenfold::testsupport {

class HttpProbe {
public:
    explicit HttpProbe(int port);
    ~HttpProbe();
    HttpProbe(const HttpProbe&) = delete;
    HttpProbe& operator=(const HttpProbe&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool send(std::string_view bytes);  // false once the server has closed

    struct Reply {
        int status = 0;  // 0: no whole reply within the time-out
        std::string head, body;
    };
    // One whole reply (its head and the body its Content-Length announces; none for a HEAD).
    Reply read(double timeoutSeconds = 5, bool toHead = false);
    // Whether the server closes the connection within the time.
    bool closedWithin(double seconds);

    static std::string get(std::string_view path, std::string_view extraHeaders = "");

private:
    int fd_ = -1;
    std::string buffer_;
};

}  // namespace tenfold::testsupport
