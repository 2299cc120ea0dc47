// The cooldown shape the timed skills and elevation share: the moment a cooldown ends is stored
// under "<Class>Time"; each time the button is shown the moment is read (half a second later) and
// a one-second real-time tick counts the remaining time down, showing it as mm:ss, tinting the
// button active when it may be cast and passive while it cools down or its hero is too weak.
//
// Two rules keep a cast honest: a skill is not ready until its stored moment has been read since
// it was shown, and the remaining time is never more than the cooldown's length (a moment written
// under a wrong clock is brought back to now plus the length).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class SkillCooldown : public Component {
public:
    // Wired by the layout.
    Label* _timerTxt = nullptr;
    Image* _skillIconImg = nullptr;  // the button's image, tinted
    Image* shade = nullptr;          // darkens the share of the cooldown still to run
    SceneObject* lock = nullptr;     // a padlock while the unlocking hero is below its level
    std::int32_t _callDown = 0;      // cooldown length in whole seconds (authored)
    Color _activeColor{1, 1, 1, 1};
    Color _paciveColor{0.54f, 0.54f, 0.54f, 1};

    // `<skill>CallDown`: the remaining cooldown, zero or below when ready; `<skill>CastTime`: the
    // stored end moment as read back.
    TimeSpan callDown;
    DateTime castTime;

    void onShown() override;
    void onHidden() override;

    Routine CheckTime();
    Routine CallDown();

    const std::string& skillName() const { return name_; }
    std::string timeKey() const { return name_ + "Time"; }
    std::size_t unlockSlot() const { return unlockSlot_; }
    std::int32_t unlockLevel() const { return unlockLevel_; }
    bool isUnlocked() const;
    bool hasReadTime() const { return timeRead_; }
    // The stored moment has been read, the cooldown is not above zero and the hero is strong enough.
    bool mayCast() const;
    // Stores the end moment now + the length, reads it back and counts from it.
    void startCooldown();
    // What a tick shows: the mm:ss label, the tints, the shade and the padlock.
    void showCountdown();
    // Reads the stored moment again (the driver's `set` changed it).
    void rereadTime();
    // What a locked button says: the unlocking hero's first name and the level it needs.
    std::string unlockText() const;

protected:
    SkillCooldown(std::string name, std::size_t unlockSlot, std::int32_t unlockLevel)
        : name_(std::move(name)), unlockSlot_(unlockSlot), unlockLevel_(unlockLevel) {}
    // The name and the level on two lines (the skill row's narrow labels), or on one.
    virtual bool unlockOnTwoLines() const { return true; }

private:
    void showLock();
    std::string name_;
    std::size_t unlockSlot_;
    std::int32_t unlockLevel_;
    bool timeRead_ = false;
    RoutineId check_ = 0;
    RoutineId tick_ = 0;
    // The skill's own button, looked up once.
    bool buttonLookedUp_ = false;
    Button* button_ = nullptr;
    // The locked text last made and what it was made from.
    struct UnlockText {
        bool known = false;
        const void* table = nullptr;
        std::int32_t language = 0;
        bool hero = false;
        std::string nameId, name;
        std::string text;
    };
    mutable UnlockText unlockText_;
};

// The skills on screen, for the driver's `set` and the state JSON. rt.statics<ShownSkills>().
struct ShownSkills {
    std::vector<SkillCooldown*> skills;
};

// "{0, 0:D2}": at least two digits, zero-padded, a minus sign before them.
std::string twoDigits(int value);

}  // namespace tenfold
