// Casts every skill of the skill row that is ready (a locked or cooling skill ignores the press).
#pragma once

#include <string>

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class SkillChore : public Chore {
public:
    std::string_view name() const override { return "skills"; }
    double periodSeconds() const override { return 2; }
    void run(PlayerHands& hands, const PlayContext&) override {
        for (int i = 0; i < 8; ++i) hands.press("Canvas/Skills/Skill" + std::to_string(i));
    }
};

}  // namespace tenfold::autoplay
