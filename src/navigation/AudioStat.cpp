/*
 * Loads the two sound switches from the store, sets the mixer groups and the toggles from them,
 * and carries each later change of a toggle to both the mixer and the store.
 */
#include "navigation/AudioStat.h"

#include "platform/PrefStore.h"
#include "platform/Runtime.h"

namespace tenfold {

void AudioStat::listen() {
    // Apply can run more than once, and without this flag each run would add another callback. The
    // flag is set even when a toggle is null, so both must be bound before the first run.
    if (listening_) return;
    listening_ = true;
    if (audioToggle) audioToggle->onValueChanged.push_back([this](bool on) { ChangeAudioStat(on); });
    if (musicToggle) musicToggle->onValueChanged.push_back([this](bool on) { ChangeMusicStat(on); });
}

void AudioStat::Apply() {
    const PrefStore& store = runtime().prefs();
    // A missing key leaves the field as it is (true at first); a stored value other than 1 means
    // off.
    if (store.hasKey(kAudioKey)) audioStat = store.getInt(kAudioKey) == 1;
    if (store.hasKey(kMusicKey)) musicStat = store.getInt(kMusicKey) == 1;
    Mixer& mixer = runtime().mixer();
    mixer.setFloat("Effects", audioStat ? kOnDb : kOffDb);
    mixer.setFloat("Music", musicStat ? kOnDb : kOffDb);
    if (audioToggle) audioToggle->isOn = audioStat;
    if (musicToggle) musicToggle->isOn = musicStat;
    listen();
}

void AudioStat::ChangeAudioStat(bool on) {
    audioStat = on;
    runtime().mixer().setFloat("Effects", on ? kOnDb : kOffDb);
    runtime().prefs().setInt(kAudioKey, on ? 1 : 0);
}

void AudioStat::ChangeMusicStat(bool on) {
    musicStat = on;
    runtime().mixer().setFloat("Music", on ? kOnDb : kOffDb);
    runtime().prefs().setInt(kMusicKey, on ? 1 : 0);
}

}  // namespace tenfold
