// The sound device. The SDL audio thread only mixes: it takes requests from a mutex-guarded queue
// and never touches the game. With no audio device the output stays silent; the drivers are probed
// without letting them print.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "SoundBank.h"

namespace tenfold::client {

class AudioOutput {
public:
    explicit AudioOutput(const SoundBank& bank);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool isOpen() const { return device_ != 0; }
    // Why there is no device ("" when open or when the driver gave no reason).
    const std::string& error() const { return error_; }
    void play(int clip, float gain);
    // A looping sound under a key (a music source): its gain follows every call; 0 fades it out.
    void loop(std::uintptr_t key, int clip, float gain);

private:
    struct Request {
        bool looping;
        std::uintptr_t key;
        int clip;
        float gain;
    };
    struct Voice {
        int clip;
        std::size_t position;
        float gain, target;
        bool looping;
        std::uintptr_t key;
    };
    static void callback(void* self, Uint8* stream, int length);
    void mix(float* out, int frames);

    const SoundBank& bank_;
    SDL_AudioDeviceID device_ = 0;
    std::string error_;
    std::mutex mutex_;
    std::vector<Request> requests_;  // guarded by mutex_
    std::vector<Voice> voices_;      // audio thread only
};

}  // namespace tenfold::client
