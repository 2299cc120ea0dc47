// The game's sounds, synthesized in code: tap, critical hit, kill, coin and a quiet music loop. Mono
// float samples at 44.1 kHz. A new bank only knows the names; synthesize() makes the clips on a
// worker thread, the short ones first, so the start waits for none of them, and a game without an
// audio device (offscreen) makes none at all. A client without threads (the browser's) calls
// makeNext() once a frame instead.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tenfold::client {

constexpr int kSampleRate = 44100;

class SoundBank {
public:
    SoundBank();
    ~SoundBank();  // waits for the worker
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Starts the worker; a second call does nothing.
    void synthesize();
    // Makes the next clip not yet made on the calling thread; false once every clip is made. Not
    // while the worker runs.
    bool makeNext();
    // Waits until every clip is made (tests).
    void waitUntilReady();

    // The clip of a name; unknown names get the tap sound, so any authored clip makes a sound.
    int indexOf(const std::string& name) const;
    // A clip's samples, empty until it is made. Safe on any thread (the audio thread mixes them).
    const std::vector<float>& samples(int index) const;
    bool isReady(int index) const;
    std::size_t size() const { return clipCount_; }

private:
    struct Clip {
        std::vector<float> (*make)() = nullptr;
        std::vector<float> samples;
        std::atomic<bool> ready{false};
    };
    std::unique_ptr<Clip[]> clips_;
    std::size_t clipCount_ = 0;
    std::size_t next_ = 0;  // the first clip not yet made
    std::map<std::string, int> names_;
    std::thread worker_;
};

}  // namespace tenfold::client
