// Runs the real tenfold-services binary for a test: started on a free loopback port, stopped with
// SIGTERM when the object goes away.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tenfold::testsupport {

class ServicesProcess {
public:
    // Extra arguments follow "--port 0" (and "--data" a folder of its own, removed at the end,
    // unless they name one or a --store); waits up to 10 s for the "listening on" line.
    explicit ServicesProcess(std::vector<std::string> extraArgs = {});
    ~ServicesProcess();
    ServicesProcess(const ServicesProcess&) = delete;
    ServicesProcess& operator=(const ServicesProcess&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    const std::string& listeningLine() const { return line_; }
    std::string url(const std::string& path) const;

    // Ends it at once with SIGKILL, as a machine that dies.
    void kill();
    // Sends SIGTERM and waits; the exit status as waitpid reports it, or -1 when it did not end.
    int stop();

    static std::string binaryPath();

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string line_;
    std::string ownDataDir_;  // made when the test names no --data folder
};

}  // namespace tenfold::testsupport
