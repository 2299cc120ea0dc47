/*
 * Serves HTTP on one polling thread, which owns the connections, and a pool of threads that run
 * the routes. Bytes gather in a connection's input until serveNext can cut out a whole request;
 * that goes into jobs_, a handler thread runs dispatch, and the answer returns through done_ to
 * answerDone, which writes it out. The two queues and the stop flag are shared under jobsMutex_,
 * and an eventfd wakes the poll. Routes and a successful listen come before run, since handler
 * threads read the routes without a lock.
 */
#include "HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace tenfold::services {

namespace {

// Codes not listed here, such as the 500 of a route that throws, go out with the word "Error";
// clients act on the number, not on the phrase.
const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 411:
            return "Length Required";
        case 413:
            return "Content Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
    }
}

// The cast to unsigned char is needed because tolower is undefined for the negative values a
// signed char gives to bytes above 127.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The text returned here is the key for counting connections per client and for matching the
// proxies, so it holds no port. Peers that cannot be named all share the key "?", and so share one
// allowance.
std::string peerOf(int fd) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return "?";
    char host[INET6_ADDRSTRLEN] = "?";
    if (addr.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&addr)->sin_addr, host, sizeof host);
    else if (addr.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&addr)->sin6_addr, host, sizeof host);
    return host;
}

}  // namespace

// Only the polling thread touches a Connection, so its fields need no lock; handler threads know
// it just by descriptor and id.
struct HttpServer::Connection {
    int fd = -1;
    std::uint64_t id = 0;   // never reused, unlike the descriptor
    bool handling = false;  // a request of this connection is with the handlers
    std::string peer;
    std::string in;   // what arrived and is not served yet
    std::string out;  // what is to be sent
    // Also set when the peer has gone or a send failed: run closes the connection once this is
    // true and out is empty.
    bool closeAfterWrite = false;
    std::size_t requests = 0;
    // A request whose head is read and whose body is still arriving.
    std::optional<HttpRequest> waiting;
    // This and waitingKeepAlive mean something only while waiting holds a request; they carry what
    // the head said over to the moment the body is complete.
    std::size_t bodyLength = 0;
    bool waitingKeepAlive = false;
    Clock::time_point deadline;      // of the request in progress, the idle wait or the write
    Clock::time_point waitingSince;  // when the present wait on the client began
};

// When a header was sent more than once, the first one in order of arrival is returned.
std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (n == name) return v;
    return {};
}

HttpServer::HttpServer(ServerLimits limits) : limits_(limits) {
    // With no handler thread, queued requests would never be taken and their connections would
    // stay marked as handling, so there is at least one.
    limits_.handlerThreads = std::max<std::size_t>(1, limits_.handlerThreads);
    // Non-blocking, so that a read of an empty counter returns at once and cannot stall the
    // polling thread.
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

// Closes what is still open if run did not get to it. It has to be defined in this file, after
// Connection, because the map's unique_ptr needs the complete type to destroy it.
HttpServer::~HttpServer() {
    for (auto& [fd, c] : connections_) ::close(fd);
    if (listenFd_ >= 0) ::close(listenFd_);
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

void HttpServer::get(const std::string& path, Handler handler) {
    routes_[path].get = std::move(handler);
}

// Sets both times together: deadline decides when run gives up on the client, waitingSince ranks
// the connections when makeRoomFor must pick one to close. Fractions work, so 0.25 gives 250 ms;
// the steady clock keeps a change of the system time from cutting a wait short.
void HttpServer::startWait(Connection& c, double seconds) {
    c.waitingSince = Clock::now();
    c.deadline =
        c.waitingSince + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void HttpServer::post(const std::string& path, Handler handler) {
    routes_[path].post = std::move(handler);
}

// Runs on several handler threads at once, so the routes themselves must stand being called in
// parallel. headOnly is set first, before a route can throw or a 404 or 405 is returned, so that a
// HEAD gets no body in those cases either.
HttpResponse HttpServer::dispatch(const HttpRequest& request, bool& headOnly, std::string& allow) const {
    headOnly = request.method == "HEAD";
    const auto route = routes_.find(request.path);
    if (route == routes_.end()) {
        // The fallback sees only GET and HEAD: a POST to a path without a route is a 404, not a
        // 405, because no other method is known to work there.
        if (fallback_ && (request.method == "GET" || request.method == "HEAD")) return fallback_(request);
        return {404, "text/plain; charset=utf-8", ""};
    }
    const Route& r = route->second;
    if ((request.method == "GET" || request.method == "HEAD") && r.get) return r.get(request);
    if (request.method == "POST" && r.post) return r.post(request);
    // Reached only when the path exists but not for this method. A path with just a GET route that
    // receives a POST answers 405 with "GET, HEAD" in the Allow header.
    allow = r.get ? (r.post ? "GET, HEAD, POST" : "GET, HEAD") : "POST";
    return {405, "text/plain; charset=utf-8", ""};
}

bool HttpServer::listen(const std::string& host, int port, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        error = std::string("cannot resolve ") + host + ": " + gai_strerror(rc);
        return false;
    }
    // A name can resolve to several addresses; the first one that can be both bound and listened
    // on is used, and the others are left alone.
    for (addrinfo* a = found; a; a = a->ai_next) {
        // The listening socket must be non-blocking, because accept keeps taking connections until
        // the call reports that none is left.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 128) == 0) {
            listenFd_ = fd;
            break;
        }
        // The text is taken before the socket is closed, since closing may change errno.
        error = std::strerror(errno);
        ::close(fd);
    }
    ::freeaddrinfo(found);
    if (listenFd_ < 0) return false;
    // Asks the socket for its real port: when port 0 was requested, only the kernel knows which
    // one it chose.
    sockaddr_storage bound{};
    socklen_t len = sizeof bound;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&bound), &len);
    port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                              : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    return true;
}

// The one way out of connections_ while the server runs: it keeps perClient_ in step and drops an
// address whose count reaches zero, so the table does not grow with every address ever seen. The
// Connection is destroyed here, so references to it end with this call.
void HttpServer::close(int fd) {
    auto it = connections_.find(fd);
    if (it == connections_.end()) return;
    if (auto p = perClient_.find(it->second->peer); p != perClient_.end() && --p->second == 0)
        perClient_.erase(p);
    ::close(fd);
    connections_.erase(it);
}

// Compares the text exactly as peerOf writes it. An IPv4 proxy that arrives on an IPv6 socket
// therefore has to be listed in its "::ffff:" form.
bool HttpServer::trusted(const std::string& peer) const {
    return std::find(limits_.trustedProxies.begin(), limits_.trustedProxies.end(), peer) !=
           limits_.trustedProxies.end();
}

bool HttpServer::makeRoomFor(const std::string& peer) {
    const bool full = connections_.size() >= limits_.maxConnections;
    const auto mine = perClient_.find(peer);
    // A listed proxy is exempt from the share but still counts towards the total, and may be the
    // address that has to give up a connection below.
    const bool share = mine != perClient_.end() && mine->second >= limits_.maxPerClient && !trusted(peer);
    if (!full && !share) return true;
    std::string from = peer;
    // When the server is full and the newcomer is below its own share, the address with the most
    // connections pays. If the newcomer's address holds 2 and another holds 30, one of the 30 is
    // closed; if the newcomer is at its share, it loses one of its own.
    if (!share) {
        std::size_t most = 0;
        for (const auto& [address, count] : perClient_)
            if (count > most) most = count, from = address;
    }
    Connection* longest = nullptr;
    // Connections whose request is with the handlers are passed over, so work already begun still
    // finds its client when the answer comes.
    for (auto& [fd, c] : connections_)
        if (c->peer == from && !c->handling && (!longest || c->waitingSince < longest->waitingSince))
            longest = c.get();
    if (!longest) return false;  // every one has a request with the handlers
    close(longest->fd);
    return true;
}

void HttpServer::accept() {
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;  // EAGAIN: all taken; anything else: try again at the next wake
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto c = std::make_unique<Connection>();
        // The descriptor belongs to this loop until the connection is in the map, which is why a
        // refusal below closes it directly and not through close, which looks it up in the map.
        c->fd = fd;
        c->id = ++nextConnection_;
        c->peer = peerOf(fd);
        if (!makeRoomFor(c->peer)) {
            ::close(fd);
            continue;
        }
        startWait(*c, limits_.idleSeconds);
        // Counted only after room was made: makeRoomFor may have closed this address's last
        // connection and removed its entry, which is then created again here.
        ++perClient_[c->peer];
        connections_.emplace(fd, std::move(c));
    }
}

// Queues one complete response and tries to send it at once; whatever the socket does not take
// stays in out for run to send on POLLOUT. Header names and values are written as given, so
// callers must pass them without line breaks.
void HttpServer::reply(Connection& c, int status, const std::string& body, bool keepAlive, bool headOnly,
                       const std::string& contentType, const std::string& allow,
                       const std::vector<std::pair<std::string, std::string>>& headers) {
    bool cacheControl = false;
    // The name is compared with its exact capitals, so a route that wants its own caching rule has
    // to spell it "Cache-Control", or the no-store line is sent as well.
    for (const auto& h : headers) cacheControl = cacheControl || h.first == "Cache-Control";
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) +
                       "\r\nContent-Type: " + contentType +
                       (cacheControl ? "" : "\r\nCache-Control: no-store") +
                       "\r\nContent-Length: " + std::to_string(body.size()) +
                       "\r\nConnection: " + (keepAlive ? "keep-alive" : "close") + "\r\n";
    if (!allow.empty()) head += "Allow: " + allow + "\r\n";
    for (const auto& [name, value] : headers) head += name + ": " + value + "\r\n";
    c.out += head + "\r\n";
    // For HEAD the Content-Length above still gives the size of the body a GET would have had,
    // while the body itself is left out.
    if (!headOnly) c.out += body;
    // Set before flush, because flush may turn it to true when sending fails, and that must not be
    // overwritten.
    c.closeAfterWrite = !keepAlive;
    startWait(c, limits_.writeSeconds);
    flush(c);
}

// Sends until out is empty or the socket is full. On failure it only marks the connection and
// drops the output; closing is left to run, so the callers' reference stays valid after this
// returns.
void HttpServer::flush(Connection& c) {
    while (!c.out.empty()) {
        // MSG_NOSIGNAL makes a vanished client an ordinary error here instead of a SIGPIPE, which
        // by default would end the process.
        const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            c.out.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // the rest when it can take it
        c.closeAfterWrite = true;
        c.out.clear();
        return;
    }
}

HttpServer::Outcome HttpServer::serveNext(Connection& c) {
    if (!c.waiting) {
        const auto end = c.in.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (c.in.size() > limits_.maxHeadBytes) return reply(c, 431, "", false), Outcome::Close;
            // Blank lines left between requests are dropped, so an otherwise idle connection is
            // not taken for one with a half-sent head.
            if (!c.in.empty() && c.in.find_first_not_of("\r\n") == std::string::npos) c.in.clear();
            return Outcome::Wait;
        }
        // A head can arrive whole and still be too long, which the check above does not see. With
        // a limit of 8192, a blank line found at 8188 gives 8192 and passes; at 8189 it is
        // refused.
        if (end + 4 > limits_.maxHeadBytes) return reply(c, 431, "", false), Outcome::Close;
        const std::string head = c.in.substr(0, end);
        c.in.erase(0, end + 4);

        // The request line: METHOD TARGET HTTP/1.x
        const auto lineEnd = head.find("\r\n");
        const std::string_view line = std::string_view(head).substr(0, lineEnd);
        const auto sp1 = line.find(' ');
        // When there is no first space, sp2 becomes npos as well, so the single check below covers
        // both.
        const auto sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
        if (sp2 == std::string_view::npos) return reply(c, 400, "", false), Outcome::Close;
        const std::string_view version = line.substr(sp2 + 1);
        if (version != "HTTP/1.1" && version != "HTTP/1.0") return reply(c, 400, "", false), Outcome::Close;
        HttpRequest request;
        request.method = std::string(line.substr(0, sp1));
        // For "GET /games?id=7 HTTP/1.1" the spaces are at 3 and 15, so the target is the 11
        // characters between them, and cutting at the question mark leaves "/games".
        std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
        if (const auto q = target.find('?'); q != std::string_view::npos) target = target.substr(0, q);
        request.path = std::string(target);
        request.peer = c.peer;
        request.fromTrustedProxy = trusted(c.peer);
        // HTTP/1.1 connections stay open unless told otherwise, HTTP/1.0 ones close; a Connection
        // header below can change either.
        bool keepAlive = version == "HTTP/1.1";

        std::size_t contentLength = 0;
        bool chunked = false;
        // at stands on the line break before the next field, hence the step of 2. With only a
        // request line lineEnd is npos and the loop does not run; after the last field next is
        // npos and ends it.
        for (std::size_t at = lineEnd; at != std::string::npos && at < head.size();) {
            const std::size_t from = at + 2;
            const std::size_t next = head.find("\r\n", from);
            const std::string_view field = std::string_view(head).substr(
                from, next == std::string::npos ? std::string::npos : next - from);
            at = next;
            if (field.empty()) continue;
            if (request.headers.size() >= limits_.maxHeaders) return reply(c, 431, "", false), Outcome::Close;
            const auto colon = field.find(':');
            if (colon == std::string_view::npos || colon == 0)
                return reply(c, 400, "", false), Outcome::Close;
            std::string name = lower(field.substr(0, colon));
            const std::string_view value = trim(field.substr(colon + 1));
            if (name == "content-length") {
                const auto [ptr, ec] =
                    std::from_chars(value.data(), value.data() + value.size(), contentLength);
                // The whole value has to be digits that fit in a size_t: "12x", an empty value and
                // an overflowing number are all answered with 400.
                if (ec != std::errc() || ptr != value.data() + value.size())
                    return reply(c, 400, "", false), Outcome::Close;
            } else if (name == "transfer-encoding") {
                chunked = true;
            } else if (name == "connection") {
                const std::string v = lower(value);
                if (v == "close") keepAlive = false;
                if (v == "keep-alive") keepAlive = true;
            }
            request.headers.emplace_back(std::move(name), std::string(value));
        }
        // A body past the limit is refused before it arrives: it is never held.
        if (chunked) return reply(c, 411, "", false), Outcome::Close;
        if (contentLength > limits_.maxBodyBytes) return reply(c, 413, "", false), Outcome::Close;
        // The request that reaches the limit is still answered, but with "Connection: close": with
        // a limit of 3, the third reply is the last.
        if (++c.requests >= limits_.maxRequestsPerConnection) keepAlive = false;
        c.waiting = std::move(request);
        c.bodyLength = contentLength;
        c.waitingKeepAlive = keepAlive;
    }
    if (c.in.size() < c.bodyLength) return Outcome::Wait;  // the rest of the body, within the same time
    HttpRequest request = std::move(*c.waiting);
    c.waiting.reset();
    // Bytes past the body belong to the next pipelined request and stay in c.in: of 300 bytes with
    // a body of 100, 200 remain.
    request.body = c.in.substr(0, c.bodyLength);
    c.in.erase(0, c.bodyLength);
    const bool keepAlive = c.waitingKeepAlive;

    // From here until answerDone clears it, run neither polls nor times out this connection, and
    // makeRoomFor does not close it.
    c.handling = true;
    {
        std::lock_guard lock(jobsMutex_);
        // The job carries the descriptor and id instead of a pointer, so the handler threads never
        // reach into connections_.
        jobs_.push_back({c.fd, c.id, std::move(request), keepAlive});
    }
    jobsReady_.notify_one();
    return Outcome::Handed;
}

void HttpServer::handle() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(jobsMutex_);
            // The condition is tested under the lock, so a job queued, or a stop set, just before
            // the wait is not missed.
            jobsReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Built outside the lock: the route runs without holding jobsMutex_, so a slow one does
        // not keep the other threads from taking jobs.
        Done done{job.fd, job.connection, {}, job.keepAlive, false, {}};
        try {
            done.response = dispatch(job.request, done.headOnly, done.allow);
        } catch (const std::exception&) {
            done.response = {500, "text/plain; charset=utf-8", ""};  // a route that fails answers for itself
        }
        {
            std::lock_guard lock(jobsMutex_);
            done_.push_back(std::move(done));
        }
        const std::uint64_t one = 1;
        // Written after the answer is in done_, so the woken thread finds it there. Writes add up
        // in the eventfd, and one wake may stand for several answers.
        [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
    }
}

void HttpServer::answerDone() {
    std::uint64_t count = 0;
    // The counter is reset before done_ is taken. An answer added after the swap then leaves the
    // eventfd readable and wakes the next poll; the other way round, its signal could be wiped
    // out.
    [[maybe_unused]] const auto read = ::read(wakeFd_, &count, sizeof count);
    std::deque<Done> done;
    {
        std::lock_guard lock(jobsMutex_);
        done.swap(done_);
    }
    for (Done& d : done) {
        const auto it = connections_.find(d.fd);
        // Descriptor numbers are reused by the system, so the id must match too, or an answer
        // could go to a different client.
        if (it == connections_.end() || it->second->id != d.connection) continue;  // gone meanwhile
        Connection& c = *it->second;
        c.handling = false;
        reply(c, d.response.status, d.response.body, d.keepAlive, d.headOnly, d.response.contentType, d.allow,
              d.response.headers);
        if (c.out.empty() && !c.closeAfterWrite) {
            // Taken whole: the next request, when it is already here, else the wait for one.
            startWait(c, limits_.idleSeconds);
            serveArrived(c);
        }
    }
}

// Takes what the socket holds, then tries to serve it. It is also called when nothing new may have
// come, because c.in can already hold a pipelined request.
void HttpServer::readFrom(Connection& c) {
    char buf[8192];
    for (;;) {
        const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n > 0) {
            // The time for a head starts with its first byte and is not renewed by later ones, so
            // sending slowly does not extend it.
            if (c.in.empty() && !c.waiting) startWait(c, limits_.headSeconds);
            c.in.append(buf, static_cast<std::size_t>(n));
            // Never more than a head and a small body in hand.
            if (c.in.size() > limits_.maxHeadBytes + limits_.maxBodyBytes + sizeof buf) break;
            continue;
        }
        // The peer has ended its side or the socket failed. The connection is only marked here;
        // the sweep at the end of run's loop closes it.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            c.closeAfterWrite = true;
            c.in.clear();
        }
        break;
    }
    serveArrived(c);
}

// A request is begun only when the previous reply has left completely and none is with the
// handlers, which keeps replies in order and at most one of them in memory.
void HttpServer::serveArrived(Connection& c) {
    // Requests that arrived together are answered in order, each as the one before is taken.
    if (c.out.empty() && !c.closeAfterWrite && !c.handling) serveNext(c);
}

void HttpServer::run(int stopFd) {
    {
        std::lock_guard lock(jobsMutex_);
        // Reset here because the previous run leaves it true, and new handler threads would return
        // at once.
        stopping_ = false;
    }
    std::vector<std::thread> handlers;
    for (std::size_t i = 0; i < limits_.handlerThreads; ++i) handlers.emplace_back([this] { handle(); });
    std::vector<pollfd> fds;
    std::vector<int> order;
    constexpr std::size_t kOwn = 3;  // the stop, the listening socket and the handlers' answers
    for (;;) {
        fds.clear();
        order.clear();
        fds.push_back({stopFd, POLLIN, 0});
        fds.push_back({listenFd_, POLLIN, 0});
        fds.push_back({wakeFd_, POLLIN, 0});
        // Without a nearer deadline the poll still returns after about a second.
        auto soonest = Clock::now() + std::chrono::seconds(1);
        for (auto& [fd, c] : connections_) {
            if (c->handling) continue;  // nothing to read or write until its answer comes
            fds.push_back({fd, static_cast<short>(c->out.empty() ? POLLIN : POLLOUT), 0});
            order.push_back(fd);
            soonest = std::min(soonest, c->deadline);
        }
        // The conversion cuts off fractions, so 1 ms is added: with 2.7 ms left it waits 3, not 2,
        // and does not wake just before the deadline to find nothing due. A deadline already past
        // gives 1 ms.
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(soonest - Clock::now()).count();
        ::poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(0, wait) + 1));
        if (fds[0].revents) break;
        if (fds[2].revents & POLLIN) answerDone();
        for (std::size_t i = 0; i < order.size(); ++i) {
            // order[i] belongs to fds[i + kOwn]. Connections are accepted only after this loop, so
            // a descriptor in order still means the connection that was polled.
            auto it = connections_.find(order[i]);
            if (it == connections_.end()) continue;
            Connection& c = *it->second;
            if (c.handling) continue;
            const short ev = fds[i + kOwn].revents;
            if (ev & POLLOUT) {
                flush(c);
                if (c.out.empty() && !c.closeAfterWrite) {
                    // Taken whole: the connection waits for its next request (pipelined ones first).
                    startWait(c, limits_.idleSeconds);
                    // Reads directly instead of waiting for POLLIN, because a request already in
                    // c.in would not make the socket readable again.
                    readFrom(c);
                }
            } else if (ev & (POLLIN | POLLHUP | POLLERR)) {
                readFrom(c);
            }
        }
        // New connections after the requests that arrived are served, so making room for one never
        // cuts a request that is already whole.
        if (fds[1].revents & POLLIN) accept();
        // Connections that are done, gone or out of time; one with the handlers waits for its answer.
        const auto now = Clock::now();
        // Collected first and closed afterwards, since close erases from the map being walked.
        std::vector<int> done;
        for (auto& [fd, c] : connections_) {
            if (c->handling) continue;
            if (c->out.empty() && c->closeAfterWrite)
                done.push_back(fd);
            else if (now >= c->deadline) {
                // Only a client that has sent something unserved gets the 408; an idle connection,
                // or one too slow to take its reply, is closed without a word.
                if (c->out.empty() && !c->in.empty()) {
                    // A head that did not arrive in time is told so, once, if the client still reads.
                    c->in.clear();
                    reply(*c, 408, "", false);
                }
                done.push_back(fd);
            }
        }
        for (int fd : done) close(fd);
    }
    {
        // The flag is set under the lock so that no handler can check it and then fall asleep past
        // the notification. A route already running is waited for by the join, and its answer is
        // then discarded.
        std::lock_guard lock(jobsMutex_);
        stopping_ = true;
        jobs_.clear();  // not begun: never answered
    }
    jobsReady_.notify_all();
    for (auto& t : handlers) t.join();
    {
        std::lock_guard lock(jobsMutex_);
        done_.clear();
    }
    // Copied out first for the same reason as in the sweep; going through close also leaves
    // perClient_ empty.
    std::vector<int> all;
    for (auto& [fd, c] : connections_) all.push_back(fd);
    for (int fd : all) close(fd);
}

}  // namespace tenfold::services
