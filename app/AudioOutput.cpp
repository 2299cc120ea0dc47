/*
 * Carries sounds from the calling thread to SDL's audio thread. play and loop append requests
 * under the mutex; for each block the callback drains them into voices, adds the voices up and
 * drops the finished ones. If the device does not open, device_ stays 0 and both calls do nothing.
 */
#include "AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "QuietStderr.h"

namespace tenfold::client {

AudioOutput::AudioOutput(const SoundBank& bank) : bank_(bank) {
    const QuietStderr quiet;  // the audio drivers print their probing of missing devices
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    // With no changes allowed, SDL converts to whatever the hardware takes, so mix can rely on
    // mono float samples.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::play(int clip, float gain) {
    if (!device_ || gain <= 0.001f) return;
    std::lock_guard lock(mutex_);
    requests_.push_back({false, 0, clip, gain});
}

void AudioOutput::loop(std::uintptr_t key, int clip, float gain) {
    // Unlike in play, a gain near zero is kept: it is what fades a running loop out.
    if (!device_) return;
    std::lock_guard lock(mutex_);
    requests_.push_back({true, key, clip, gain});
}

void AudioOutput::callback(void* self, Uint8* stream, int length) {
    static_cast<AudioOutput*>(self)->mix(reinterpret_cast<float*>(stream),
                                         length / static_cast<int>(sizeof(float)));
}

void AudioOutput::mix(float* out, int frames) {
    {
        std::lock_guard lock(mutex_);
        for (const Request& r : requests_) {
            if (!r.looping) {
                // The cap of 24 turns away one-shots only; loops are still added beyond it.
                if (voices_.size() < 24) voices_.push_back({r.clip, 0, r.gain, r.gain, false, 0});
                continue;
            }
            auto it = std::find_if(voices_.begin(), voices_.end(),
                                   [&](const Voice& v) { return v.looping && v.key == r.key; });
            if (it != voices_.end())
                it->target = r.gain;
            else if (r.gain > 0.001f)
                voices_.push_back({r.clip, 0, 0.0f, r.gain, true, r.key});
        }
        requests_.clear();
    }
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : voices_) {
        // While a clip has no samples, a loop waits at its position, but a new one-shot counts as
        // finished at 0 >= 0 and is dropped in this block.
        const auto& s = bank_.samples(v.clip);
        for (int i = 0; i < frames && !s.empty(); ++i) {
            if (v.position >= s.size()) {
                if (!v.looping) break;
                v.position = 0;
            }
            v.gain += (v.target - v.gain) * 0.0005f;  // smooth volume changes of loops
            out[i] += s[v.position++] * v.gain;
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) {
                                     // The gain only nears its target, so a small threshold ends
                                     // the fade: from 1 to 0 that takes about 12,400 samples.
                                     return v.looping ? (v.target <= 0.001f && v.gain <= 0.002f)
                                                      : v.position >= bank_.samples(v.clip).size();
                                 }),
                  voices_.end());
    for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);  // soft limit when many sounds overlap
}

}  // namespace tenfold::client
