// One player's connection to the service for the load generator: kept-alive HTTP through libcurl,
// a POST of JSON to /games/<route> answered with its status and body.
#pragma once

#include <string>

namespace tenfold::load {

class LoadClient {
public:
    explicit LoadClient(std::string baseUrl);
    ~LoadClient();
    LoadClient(const LoadClient&) = delete;
    LoadClient& operator=(const LoadClient&) = delete;

    struct Reply {
        long status = 0;  // 0: no answer
        std::string body;
    };
    Reply post(const std::string& route, const std::string& json, const std::string& token = "",
               const std::string& requestKey = "");

private:
    std::string base_;
    void* curl_ = nullptr;
};

}  // namespace tenfold::load
