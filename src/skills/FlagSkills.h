// The five skills that raise a flag of the damage model or of loot for 30 seconds: a cast shows
// the running-effect icon and the fight's effect, raises the flag and starts the cooldown; the end
// call 30 s later (scaled time) lowers it. An effect ends with its component too, so a scene
// reload never leaves a flag raised.
#pragma once

#include "skills/SkillCooldown.h"

namespace tenfold {

class FlagSkill : public SkillCooldown {
public:
    static constexpr double kEffectSeconds = 30.0;

    Ref<SceneObject> _skillIcon;  // the running-effect icon; its SkillsDuration hides it
    Ref<SceneObject> effect;      // what the fight shows while the effect runs

    bool isRunning() const { return running_; }
    void onDestroyed() override;

protected:
    FlagSkill(std::string name, std::size_t slot, std::int32_t level, bool recounts)
        : SkillCooldown(std::move(name), slot, level), recounts_(recounts) {}
    void cast();
    void launch();
    virtual void setFlag(bool on) = 0;

private:
    void endEffect();
    bool recounts_;  // the flag changes damage: DPS and DPC are recounted at both ends
    bool running_ = false;
};

// Hero damage doubled (DPS x2).
class NaturalSprout : public FlagSkill {
public:
    NaturalSprout() : FlagSkill("NaturalSprout", 7, 25, true) {}
    void CastNaturalSprout() { cast(); }
    void NaturalSproutLaunch() { launch(); }

protected:
    void setFlag(bool on) override;
};

// Critical chance of taps +50.
class AccurateThrow : public FlagSkill {
public:
    AccurateThrow() : FlagSkill("AccurateThrow", 4, 125, false) {}
    void CastAccurateThrow() { cast(); }
    void AccurateThrowLaunch() { launch(); }

protected:
    void setFlag(bool on) override;
};

// Critical multiplier +200 percentage points.
class KillContract : public FlagSkill {
public:
    KillContract() : FlagSkill("KillContract", 2, 100, false) {}
    void CastKillContract() { cast(); }
    void KillContractLaunch() { launch(); }

protected:
    void setFlag(bool on) override;
};

// Silver drops doubled.
class GnomeStinginess : public FlagSkill {
public:
    GnomeStinginess() : FlagSkill("GnomeStinginess", 11, 100, false) {}
    void CastGnomeStinginess() { cast(); }
    void GnomeStinginessLaunch() { launch(); }

protected:
    void setFlag(bool on) override;
};

// Every tap on a live enemy also drops silver.
class GoldenFever : public FlagSkill {
public:
    GoldenFever() : FlagSkill("GoldenFever", 9, 100, false) {}
    void CastGoldenFever() { cast(); }
    void GoldenFeverLaunch() { launch(); }

protected:
    void setFlag(bool on) override;
};

}  // namespace tenfold
