// The developer's testing panel: buttons that add currency and unlock heroes without playing, each
// followed by a save (and a damage recount where damage changes) so that the change sticks. It
// exists only where developer panels are switched on (see AdminModule.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace tenfold {

class AdminAddMoney : public Component {
public:
    static const std::string& silverGrant();  // "1" and 300 zeros: 10^300
    static constexpr std::int32_t kSimonCap = 14001;

    // 0 silver + 10^300, 1 entities + 10000, 2 gold + 1000, 3 ether + 1000, 4 ore + 1000; any other
    // id changes nothing (the recount and the save still run).
    void AddMoney(int id);
    void OpenDragons();  // heroes 52, 53, 54
    void OpenGods();     // heroes 55, 56, 57
    void AddSimon();     // hero 1 gains 1000 levels below level 14001

private:
    void openPaidHeroes(int first);
};

}  // namespace tenfold
