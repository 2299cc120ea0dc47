// Silences the process's standard error while it lives. Driver libraries (ALSA above all) print
// their probing to it directly; the client probes quietly and says in one line what it found.
#pragma once

namespace tenfold::client {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace tenfold::client
