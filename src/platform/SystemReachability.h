// The desktop client's reachability signal: the network counts as reachable while the system has
// a network interface other than loopback that is up, running and holds a routable address
// (IPv4 outside 169.254/16, IPv6 outside fe80::/10). Pulling the cable, switching Wi-Fi off or
// airplane mode take that away; a bare loopback does not count.
//
// The interfaces are looked at no more than once per second; in between the last answer stands.
#pragma once

#include <functional>

#include "platform/Services.h"

namespace tenfold {

class SystemReachability : public Reachability {
public:
    using Probe = std::function<bool()>;
    using SecondsClock = std::function<double()>;

    SystemReachability();  // the system's interfaces and a steady clock
    SystemReachability(Probe probe, SecondsClock clock);

    bool reachable() const override;

    // Whether a routable non-loopback interface is up now (getifaddrs).
    static bool hasRoutableInterface();

private:
    Probe probe_;
    SecondsClock clock_;
    // The cached answer of a const query: refreshed lazily, owned by this object alone.
    mutable bool last_ = false;
    mutable bool probed_ = false;
    mutable double probedAt_ = 0;
};

}  // namespace tenfold
