// Small platform services the rules reach through the runtime: the application, the screen, the
// audio mixer, the pointer, the network reachability signal and the system browser.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tenfold {

class Application {
public:
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void clearQuit() { quitRequested_ = false; }
    void openUrl(const std::string& url) { openedUrls_.push_back(url); }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    std::vector<std::string> takeOpenedUrls() { return std::exchange(openedUrls_, {}); }
    std::string systemLanguage = "English";
    int version = 1;

private:
    bool quitRequested_ = false;
    std::vector<std::string> openedUrls_;
};

struct SafeArea {
    float x = 0, y = 0, w = 540, h = 960;
};

class Screen {
public:
    enum class Orientation { Portrait, Landscape };
    enum class Sleep { System, NeverSleep };
    float width = 540, height = 960;
    SafeArea safeArea;
    Orientation orientation = Orientation::Portrait;
    Sleep sleepTimeout = Sleep::System;
};

// Mixer parameters in decibels, by name ("Effects", "Music").
class Mixer {
public:
    void setFloat(const std::string& name, float db) { params_[name] = db; }
    bool getFloat(const std::string& name, float& db) const {
        auto it = params_.find(name);
        if (it == params_.end()) return false;
        db = it->second;
        return true;
    }
    float volumeOf(const std::string& group) const;  // linear 0..1 from the group's dB

private:
    std::map<std::string, float> params_;
};

// The last pointer position in reference units; the touch point is the world point.
struct Pointer {
    float x = 270, y = 480;
};

// Whether the device can reach the network. The client feeds it from the OS; tests set it.
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool reachable() const = 0;
};

class ManualReachability : public Reachability {
public:
    bool reachable() const override { return reachable_; }
    void set(bool r) { reachable_ = r; }

private:
    bool reachable_ = true;
};

}  // namespace tenfold
