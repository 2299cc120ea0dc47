// A bounded load on the service over loopback: kept-alive clients, clients with a new connection
// for every request, and slow senders beside them. Every request is answered, and the latency
// percentiles are printed (and recorded as test properties). The median of a kept-alive request
// stays far below the 40 ms a delayed acknowledgement costs when a reply is written in pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "support/HttpProbe.h"
#include "support/ServicesProcess.h"
#include "support/Soak.h"

namespace tenfold {
namespace {

using testsupport::HttpProbe;
using Clock = std::chrono::steady_clock;

double percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

TEST(ServiceLoad, EveryRequestOfABoundedLoadIsAnsweredAndItsLatencyReported) {
    testsupport::ServicesProcess services;
    ASSERT_TRUE(services.started());
    const int scale = testsupport::soakScale();
    const int keptClients = 8, keptRequests = 1500 * scale, freshClients = 2, freshRequests = 100 * scale;

    std::mutex lock;
    std::vector<double> kept, fresh;  // milliseconds
    std::atomic<int> failures{0};
    // Slow senders beside the load: they hold connections and must hold nobody up.
    std::vector<std::unique_ptr<HttpProbe>> slow;
    for (int i = 0; i < 10; ++i) {
        slow.push_back(std::make_unique<HttpProbe>(services.port()));
        slow.back()->send("GET /time.php HTTP/1.1\r\n");
    }

    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < keptClients; ++t)
        threads.emplace_back([&] {
            std::vector<double> mine;
            auto probe = std::make_unique<HttpProbe>(services.port());
            for (int i = 0; i < keptRequests; ++i) {
                const auto t0 = Clock::now();
                probe->send(HttpProbe::get(i % 2 ? "/time.php" : "/version.php"));
                const auto r = probe->read(5);
                if (r.status != 200) ++failures;
                // After many requests on one connection the service says it closes it: open another.
                if (r.head.find("Connection: close") != std::string::npos)
                    probe = std::make_unique<HttpProbe>(services.port());
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
            std::lock_guard<std::mutex> g(lock);
            kept.insert(kept.end(), mine.begin(), mine.end());
        });
    for (int t = 0; t < freshClients; ++t)
        threads.emplace_back([&] {
            std::vector<double> mine;
            for (int i = 0; i < freshRequests; ++i) {
                const auto t0 = Clock::now();
                HttpProbe probe(services.port());
                probe.send(HttpProbe::get("/time/time.php", "Connection: close\r\n"));
                if (probe.read(5).status != 200) ++failures;
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
            std::lock_guard<std::mutex> g(lock);
            fresh.insert(fresh.end(), mine.begin(), mine.end());
        });
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    EXPECT_EQ(failures.load(), 0);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(keptClients * keptRequests));
    std::sort(kept.begin(), kept.end());
    std::sort(fresh.begin(), fresh.end());
    const double requests = static_cast<double>(kept.size() + fresh.size());
    std::printf(
        "service load: %.0f requests in %.2f s (%.0f a second); kept-alive p50 %.2f ms, p90 %.2f ms, p99 "
        "%.2f ms, "
        "max %.2f ms; new connection p50 %.2f ms, p99 %.2f ms\n",
        requests, seconds, requests / seconds, percentile(kept, 0.5), percentile(kept, 0.9),
        percentile(kept, 0.99), kept.back(), percentile(fresh, 0.5), percentile(fresh, 0.99));
    RecordProperty("requests", static_cast<int>(requests));
    RecordProperty("keptP50us", static_cast<int>(percentile(kept, 0.5) * 1000));
    RecordProperty("keptP99us", static_cast<int>(percentile(kept, 0.99) * 1000));
    EXPECT_LT(percentile(kept, 0.5), 20.0);
}

}  // namespace
}  // namespace tenfold
