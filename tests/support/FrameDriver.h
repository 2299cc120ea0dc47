// Runs a runtime's frames while real time passes, for tests that wait on a real network reply.
// The runtime's own clock moves 1/60 s per frame, however long the frame took on the wall clock.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/Runtime.h"

namespace tenfold::testsupport {

// Frames until done() holds, or until the wall-clock bound; true when done() held.
inline bool runFramesUntil(Runtime& rt, const std::function<bool()>& done, double wallSeconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        rt.frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace tenfold::testsupport
