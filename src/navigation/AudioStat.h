// The two sound switches of the settings: effects and music, each a mixer group at 0 dB when on
// and -80 dB when off, kept in the store ("audioToggle", "musicToggle"; both on at first).
#pragma once

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class AudioStat : public Component {
public:
    static constexpr const char* kAudioKey = "audioToggle";
    static constexpr const char* kMusicKey = "musicToggle";
    static constexpr float kOnDb = 0.0f;
    static constexpr float kOffDb = -80.0f;

    Toggle* audioToggle = nullptr;
    Toggle* musicToggle = nullptr;
    bool audioStat = true;
    bool musicStat = true;

    // Reads the stored switches and applies them (the wiring calls it once the toggles are bound).
    void Apply();
    void onStarted() override { Apply(); }
    // The toggles' callbacks: each takes the toggle's new value, so setting the toggles at start
    // changes nothing.
    void ChangeAudioStat(bool on);
    void ChangeMusicStat(bool on);

private:
    void listen();
    bool listening_ = false;
};

}  // namespace tenfold
