/*
 * Compares each frame's widgets with what the previous update saw and sounds the differences. The
 * pass over the layout builds fresh tables of play counts, crit objects and loops, and these
 * replace the remembered ones at the end. Objects that left the layout are thereby forgotten, and
 * their old pointers serve only as keys and are not followed.
 */
#include "SoundDirector.h"

#include <cmath>

#include "comfort/ComfortSettings.h"

namespace tenfold::client {

float groupGain(const Mixer& mixer, const std::string& group) {
    // Capped at 1, so a group can lower a sound but not boost it.
    return std::min(1.0f, mixer.volumeOf(group));
}

void SoundDirector::update(Runtime& rt, const ScreenLayout& layout) {
    // The mute key silences everything, whatever the switches of the groups say.
    const float master = comfort::muted(rt.prefs()) ? 0.0f : 1.0f;
    const float effects = master * groupGain(rt.mixer(), "Effects");
    std::unordered_map<const AudioSource*, int> requests;
    std::unordered_map<const EnemyAnimation*, int> plays;
    std::unordered_set<const SceneObject*> crits;
    std::unordered_set<std::uintptr_t> loops;
    int started = 0;
    for (const ScreenNode& n : layout.nodes()) {
        for (const auto& c : n.object->components()) {
            if (!c->isActive()) continue;
            if (auto* a = dynamic_cast<AudioSource*>(c.get())) {
                const float gain = a->mute ? 0.0f : master * a->volume * groupGain(rt.mixer(), a->group);
                if (a->loop) {
                    // The address identifies the loop from frame to frame. A muted source still
                    // counts as playing, with gain 0.
                    const auto key = reinterpret_cast<std::uintptr_t>(a);
                    output_.loop(key, bank_.indexOf(a->clip), gain);
                    loops.insert(key);
                }
                auto seen = requestsSeen_.find(a);
                // A source seen for the first time starts from its current count, so earlier
                // requests stay silent. With 2 seen and 5 now, three plays start. The limit of 6
                // is shared by all sources in one update, and requests beyond it are dropped,
                // since the full count is stored below.
                const int before = seen == requestsSeen_.end() ? a->playRequests : seen->second;
                for (int i = before; i < a->playRequests && started < 6; ++i, ++started)
                    if (!a->loop) output_.play(bank_.indexOf(a->clip), gain);
                requests[a] = a->playRequests;
            } else if (auto* e = dynamic_cast<EnemyAnimation*>(c.get())) {
                auto seen = playsSeen_.find(e);
                // However far the count moved since the last update, only the latest clip gives a
                // cue.
                if (seen != playsSeen_.end() && seen->second != e->playCount()) {
                    const std::string& clip = e->lastClip();
                    if (clip == "Damage" || clip == "damage")
                        output_.play(bank_.indexOf("tap"), effects * 0.8f);
                    else if (clip == "Death" || clip == "dead") {
                        output_.play(bank_.indexOf("kill"), effects * 0.8f);
                        output_.play(bank_.indexOf("coin"), effects * 0.6f);
                    }
                }
                plays[e] = e->playCount();
            } else if (auto* img = dynamic_cast<Image*>(c.get())) {
                if (img->picture == "fx/crit") {
                    // Sounds once per appearance; an object that leaves the layout and returns
                    // sounds again.
                    if (!critsSeen_.count(n.object)) output_.play(bank_.indexOf("crit"), effects);
                    crits.insert(n.object);
                }
            }
        }
    }
    // Loops whose source is no longer shown fade out.
    for (auto key : loopsPlaying_)
        if (!loops.count(key)) output_.loop(key, 0, 0);
    // Replace these only after the fade-out loop, which needs the old loopsPlaying_. Each ended
    // loop is thus silenced once.
    requestsSeen_ = std::move(requests);
    playsSeen_ = std::move(plays);
    critsSeen_ = std::move(crits);
    loopsPlaying_ = std::move(loops);
}

}  // namespace tenfold::client
