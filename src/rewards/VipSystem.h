// The VIP level and the ether converted this month. The exchange and the monthly reset build on it.
#pragma once

#include <cstdint>

#include "core/BigNum.h"
#include "platform/Component.h"
#include "platform/Runtime.h"  // the singleton rule is defined there

namespace tenfold {

class VipSystem : public Component {
public:
    std::int32_t vipLvl = 0;
    BigNum etherConverted;

    void onCreated() override { registerSingleton<VipSystem>(); }
};

}  // namespace tenfold
