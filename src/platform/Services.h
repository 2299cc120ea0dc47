// Small platform services the rules reach through the runtime: the application, the screen, the
// audio mixer, the pointer, the network reachability signal and the system browser.
#pragma once

#include <cmath>
#include <map>
#include <optional>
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
    // The language a run was started in (the --lang of the driver and the client): it wins over
    // the stored choice and the system's language for that run.
    std::optional<int> forcedLanguage;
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
    // Linear volume of a group: 10^(dB/20); a group never set is 0 dB, -80 dB or below is silent.
    float volumeOf(const std::string& group) const {
        float db = 0;
        if (!getFloat(group, db)) return 1.0f;
        if (db <= -80.0f) return 0.0f;
        return std::pow(10.0f, db / 20.0f);
    }

private:
    std::map<std::string, float> params_;
};

// The last pointer position in reference units; the touch point is the world point.
struct Pointer {
    float x = 270, y = 480;
    bool held = false;      // the primary button or finger is down
    double heldSince = 0;   // real time of the press while held
    bool hovering = false;  // a mouse rests on the window (no finger), as the driver's "point" too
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
