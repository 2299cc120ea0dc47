// The game's sounds, synthesized in code at start-up: tap, critical hit, kill, coin and a quiet
// music loop. Mono float samples at 44.1 kHz.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tenfold::client {

constexpr int kSampleRate = 44100;

class SoundBank {
public:
    SoundBank();
    // The clip of a name; unknown names get the tap sound, so any authored clip makes a sound.
    int indexOf(const std::string& name) const;
    const std::vector<float>& samples(int index) const { return clips_[static_cast<std::size_t>(index)]; }
    std::size_t size() const { return clips_.size(); }

private:
    std::vector<std::vector<float>> clips_;
    std::map<std::string, int> names_;
};

}  // namespace tenfold::client
