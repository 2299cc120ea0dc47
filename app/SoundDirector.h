// Turns what the widgets show into sounds: one sound per new play request of an audio source,
// looping sources while they are shown, and the fight's own cues (a hit, a kill, a critical hit)
// read from the enemy animations and hit effects. Volumes follow the mixer groups (dB).
#pragma once

#include <unordered_map>
#include <unordered_set>

#include "AudioOutput.h"
#include "platform/Runtime.h"
#include "platform/ScreenLayout.h"
#include "platform/widgets/Widgets.h"

namespace tenfold::client {

// Linear gain of a mixer group: 0 dB when the group is missing, -80 dB and below is silence.
float groupGain(const Mixer& mixer, const std::string& group);

class SoundDirector {
public:
    SoundDirector(AudioOutput& output, const SoundBank& bank) : output_(output), bank_(bank) {}
    void update(Runtime& runtime, const ScreenLayout& layout);

private:
    AudioOutput& output_;
    const SoundBank& bank_;
    std::unordered_map<const AudioSource*, int> requestsSeen_;
    std::unordered_map<const EnemyAnimation*, int> playsSeen_;
    std::unordered_set<const SceneObject*> critsSeen_;
    std::unordered_set<std::uintptr_t> loopsPlaying_;
};

}  // namespace tenfold::client
