// The service's own HTTP/1.1 server. One thread reads and writes every connection (non-blocking
// sockets and poll(2)), so no client can hold another up; a small bounded pool of handler threads
// answers whole requests, so a request waiting on the store holds up no other. A connection has at
// most one request with the handlers at a time (pipelined ones are answered in order); while it is
// there, none of the connection's waits on its client runs.
//
// Everything a client can send is bounded: the size of a request head and the number of its
// headers, the size of a body (refused before it arrives when it is too large), the time a head may
// take to arrive, the time a reply may take to be taken, the time a kept-alive connection may sit
// idle, the number of connections in all and from one address. When an address (or the server)
// holds as many connections as it may, a new one closes the connection that has waited longest on
// its client (for its next request, the rest of a head or body, or a reply to be taken), so
// connections that hold a place without finishing anything cannot keep out a request that comes
// whole at once; only when every such connection has a request with the handlers is the new one
// closed instead. Replies go out in one write with TCP_NODELAY, so requests on a kept-alive
// connection are not held back by the delayed acknowledgements of the other side.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tenfold::services {

struct ServerLimits {
    std::size_t maxHeadBytes = 8192;  // the request line and the headers
    std::size_t maxHeaders = 64;
    std::size_t maxBodyBytes = 64 * 1024;  // a larger one is refused before it arrives
    double headSeconds = 5;                // a request head must be whole this long after its first byte
    double idleSeconds = 5;                // a connection waits this long for its next request
    double writeSeconds = 5;               // a reply must be taken this long after it was ready
    std::size_t maxConnections = 512;
    std::size_t maxPerClient = 32;  // connections from one address at a time; more close the longest waiting
    std::size_t maxRequestsPerConnection = 10000;
    std::size_t handlerThreads = 4;  // requests answered at once
    // Balancers in front of the service: their connections carry many players, so they are not held
    // to maxPerClient, and their requests' X-Forwarded-For names the player's address.
    std::vector<std::string> trustedProxies;
};

struct HttpRequest {
    std::string method;                                        // "GET", "HEAD", "POST"
    std::string path;                                          // without the query
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;
    std::string peer;               // the address of the connection's other end (see clientAddress)
    bool fromTrustedProxy = false;  // peer is one of ServerLimits::trustedProxies

    // The value of the header of that (lower-case) name; empty when it is not there.
    std::string header(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    // More header lines (the page's files: Content-Encoding, Cache-Control, ETag); without a
    // Cache-Control of its own a reply is "no-store".
    std::vector<std::pair<std::string, std::string>> headers = {};
};

class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit HttpServer(ServerLimits limits = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // A GET route answers HEAD too; a path answers 405 to the methods it has no route for.
    void get(const std::string& path, Handler handler);
    void post(const std::string& path, Handler handler);
    // Answers the GETs (and HEADs) of every path that has no route of its own: the page's files.
    void fallback(Handler handler) { fallback_ = std::move(handler); }
    // Binds and listens; port 0 picks a free one. False with a reason when it cannot.
    bool listen(const std::string& host, int port, std::string& error);
    int port() const { return port_; }
    // Serves until `stopFd` becomes readable (a signalfd, a pipe), then closes every connection.
    void run(int stopFd);

    std::size_t connections() const { return connections_.size(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Connection;
    enum class Outcome { Wait, Handed, Close };
    // A whole request on its way to a handler, and its answer on the way back.
    struct Job {
        int fd;
        std::uint64_t connection;
        HttpRequest request;
        bool keepAlive;
    };
    struct Done {
        int fd;
        std::uint64_t connection;
        HttpResponse response;
        bool keepAlive, headOnly;
        std::string allow;
    };

    void accept();
    void readFrom(Connection& c);
    Outcome serveNext(Connection& c);
    // Hands the requests that arrived whole on `c` to the handlers, one at a time.
    void serveArrived(Connection& c);
    void handle();  // a handler thread's loop
    void answerDone();
    void reply(Connection& c, int status, const std::string& body, bool keepAlive, bool headOnly = false,
               const std::string& contentType = "text/plain; charset=utf-8", const std::string& allow = "",
               const std::vector<std::pair<std::string, std::string>>& headers = {});
    HttpResponse dispatch(const HttpRequest& request, bool& headOnly, std::string& allow) const;
    void flush(Connection& c);
    void close(int fd);
    void startWait(Connection& c, double seconds);
    // Makes room for a new connection from `peer`: closes the connection that has waited longest on
    // its client, of that address when it holds its share, else of the address holding the most.
    // False when there is none to close (each has a request with the handlers): the new one is not
    // taken.
    bool makeRoomFor(const std::string& peer);
    bool trusted(const std::string& peer) const;

    ServerLimits limits_;
    struct Route {
        Handler get, post;
    };
    std::map<std::string, Route> routes_;
    Handler fallback_;
    int listenFd_ = -1;
    int port_ = 0;
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;
    std::unordered_map<std::string, std::size_t> perClient_;
    std::uint64_t nextConnection_ = 0;

    std::mutex jobsMutex_;
    std::condition_variable jobsReady_;
    std::deque<Job> jobs_;
    std::deque<Done> done_;
    bool stopping_ = false;
    int wakeFd_ = -1;  // an eventfd the handlers write when an answer is ready
};

}  // namespace tenfold::services
