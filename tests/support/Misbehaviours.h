// Scripted server behaviours that a client must survive, shared by the network tests.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "support/LoopbackServer.h"

namespace tenfold::testsupport::misbehaviour {

// A well-formed reply with the given body.
inline LoopbackServer::Handler replies(std::string body, std::string status = "200 OK",
                                       std::string headers = "") {
    return [=](LoopbackConnection& c) {
        c.readRequest();
        c.send(LoopbackServer::reply(body, status, headers));
    };
}

// A body of `bytes` bytes, with or without announcing its length first.
inline LoopbackServer::Handler hugeBody(std::size_t bytes, bool announceLength) {
    return [=](LoopbackConnection& c) {
        c.readRequest();
        std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
        if (announceLength) head += "Content-Length: " + std::to_string(bytes) + "\r\n";
        if (!c.send(head + "\r\n")) return;
        const std::string chunk(64 * 1024, '7');
        for (std::size_t sent = 0; sent < bytes; sent += chunk.size())
            if (!c.send(chunk.substr(0, std::min(chunk.size(), bytes - sent)))) return;
    };
}

// Reads the request and then says nothing, keeping the connection open.
inline LoopbackServer::Handler stallsBeforeReplying() {
    return [](LoopbackConnection& c) {
        c.readRequest();
        c.holdUntilStopped();
    };
}

// Sends the headers and part of the announced body, then stalls.
inline LoopbackServer::Handler stallsMidBody() {
    return [](LoopbackConnection& c) {
        c.readRequest();
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 19\r\n\r\n2024-05-");
        c.holdUntilStopped();
    };
}

// Hangs up after reading the request, before any reply.
inline LoopbackServer::Handler closesBeforeReplying() {
    return [](LoopbackConnection& c) { c.readRequest(); };
}

// Hangs up in the middle of the announced body.
inline LoopbackServer::Handler closesMidBody() {
    return [](LoopbackConnection& c) {
        c.readRequest();
        c.send("HTTP/1.1 200 OK\r\nContent-Length: 19\r\n\r\n2024-05-");
    };
}

// Redirects to another scheme.
inline LoopbackServer::Handler redirectsTo(std::string location) {
    return replies("", "302 Found", "Location: " + location + "\r\n");
}

}  // namespace tenfold::testsupport::misbehaviour
