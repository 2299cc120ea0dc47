// The desktop's probe of the network: an interface that is up, running and holds a routable
// address. The browser has its own probe in place of this file.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>

#include "platform/SystemReachability.h"

namespace tenfold {
namespace {

bool isRoutable(const sockaddr* addr) {
    if (addr->sa_family == AF_INET) {
        in_addr a{};
        std::memcpy(&a, &reinterpret_cast<const sockaddr_in*>(addr)->sin_addr, sizeof a);
        const std::uint32_t host = ntohl(a.s_addr);
        const bool loopback = (host >> 24) == 127;
        const bool linkLocal = (host >> 16) == 0xA9FE;  // 169.254/16
        return host != 0 && !loopback && !linkLocal;
    }
    if (addr->sa_family == AF_INET6) {
        in6_addr a{};
        std::memcpy(&a, &reinterpret_cast<const sockaddr_in6*>(addr)->sin6_addr, sizeof a);
        return !IN6_IS_ADDR_LOOPBACK(&a) && !IN6_IS_ADDR_LINKLOCAL(&a) && !IN6_IS_ADDR_UNSPECIFIED(&a);
    }
    return false;
}

}  // namespace

bool SystemReachability::hasRoutableInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        if (!i->ifa_addr) continue;
        const unsigned flags = i->ifa_flags;
        if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        found = isRoutable(i->ifa_addr);
    }
    freeifaddrs(list);
    return found;
}

}  // namespace tenfold
