// The floor map: the levels reached so far in blocks of ten doors, six blocks at a time with
// paging down ("last") and up ("next"), and a field to type a level. A jump restarts the main
// fight at enemy 1 of that level.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class Attack;

// The level a typed text asks for: a plain decimal number from 1 to `lvlMax` (no sign, no blanks,
// no digits beyond 32 bits); anything else asks for nothing.
std::optional<std::int32_t> MapLevelOfText(std::string_view text, std::int32_t lvlMax);

// Starts the main fight at enemy 1 of `lvl`, as a door or the typed level does; a boss timer
// running stops with it.
void JumpToLevel(Attack& attack, std::int32_t lvl);

// One block of ten doors.
class FloorPack : public Component {
public:
    static constexpr int kDoors = 10;
    Attack* mainEnemy = nullptr;
    std::int32_t blockId = 0;
    std::int32_t lvlMax = 0;
    std::string DoorClose = "ui/door-closed";
    std::string DoorOpen = "ui/door-open";
    std::array<bool, kDoors> isOpen{};
    SceneObject* Map = nullptr;
    std::vector<Label*> DoorNumbers;
    std::vector<Image*> Doors;
    std::vector<Button*> DoorButtons;

    void UpdateDoors();
    void LoadLvl(int doorId);  // 1 to 10
};

class Map : public Component {
public:
    static constexpr std::int32_t kBlocksPerPage = 5;  // a page shows this many blocks above its lowest

    SceneObject* MapObj = nullptr;
    Attack* mainEnemy = nullptr;
    SceneObject* mapContent = nullptr;
    SceneObject* floorPackTemplate = nullptr;
    ScrollView* scrollTransform = nullptr;
    SceneObject* buttonNext = nullptr;
    SceneObject* buttonLast = nullptr;
    InputField* needLvlText = nullptr;

    std::int32_t blockCount = 0;
    std::int32_t blockCountNow = 0;  // the lowest block shown

    void onShown() override;

    void ReCreate();
    void Next();
    void Last();
    void GoToLvl();

    // The blocks on screen, highest first.
    std::vector<std::int32_t> shownBlocks() const;

private:
    std::int32_t bestLevel() const;
    void showPage(std::int32_t lowest);
    void CreateBlock(std::int32_t block);
    Routine ScrollToTop();
    std::vector<std::int32_t> shown_;
};

}  // namespace tenfold
