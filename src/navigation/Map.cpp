/*
 * Builds the pages of the floor map and turns a pressed door or a typed level into a jump of the
 * main fight. Showing the map or pressing a paging button leads to showPage, which drops the old
 * blocks and has CreateBlock copy the template once per block. The best level reached, read from
 * the fight counters, decides which blocks exist and which doors open. Both ways to a level end in
 * JumpToLevel and then hide the map.
 */
#include "navigation/Map.h"

#include <algorithm>
#include <limits>

#include "combat/Attack.h"
#include "core/FightCounters.h"
#include "heroes/TemplateCopy.h"
#include "localization/LocalizationManager.h"
#include "platform/PrefStore.h"
#include "platform/Runtime.h"

namespace tenfold {

std::optional<std::int32_t> MapLevelOfText(std::string_view text, std::int32_t lvlMax) {
    // Ten characters at most keep the sum far inside 64 bits, so the range checks below see the
    // true value. Leading zeros pass: "007" gives 7.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    if (value < 1 || value > lvlMax) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void JumpToLevel(Attack& attack, std::int32_t lvl) {
    FightCounters& c = Attack::counters(attack.runtime());
    c.lvl = lvl;
    c.lvlMob = 1;
    // Whatever the fight was doing (a boss timer, a death) ends with the jump.
    attack.stopAllRoutines();
    attack.timerRoutine = 0;
    attack.isStand = true;
    attack.isDead = false;
    attack.MobType();
    attack.SetActiveNeedMob();
    attack.UpdateHP();
    attack.UpdateTextLvl();
}

void FloorPack::UpdateDoors() {
    for (int i = 0; i < kDoors; ++i) {
        // Block 3 has doors 31 to 40; with lvlMax 34 the first four are open. isOpen is filled
        // even where a door has no widgets, because LoadLvl relies on it.
        const std::int32_t number = blockId * 10 + i + 1;
        const auto at = static_cast<std::size_t>(i);
        if (at < DoorNumbers.size() && DoorNumbers[at]) DoorNumbers[at]->text = std::to_string(number);
        isOpen[at] = lvlMax >= number;
        if (at < Doors.size() && Doors[at]) Doors[at]->picture = isOpen[at] ? DoorOpen : DoorClose;
        if (at < DoorButtons.size() && DoorButtons[at]) DoorButtons[at]->interactable = isOpen[at];
    }
}

void FloorPack::LoadLvl(int doorId) {
    if (doorId < 1 || doorId > kDoors || !isOpen[static_cast<std::size_t>(doorId - 1)]) return;
    if (mainEnemy) JumpToLevel(*mainEnemy, doorId + blockId * 10);
    if (Map) Map->setActive(false);
}

std::int32_t Map::bestLevel() const {
    return Attack::counters(const_cast<Map*>(this)->runtime()).lvlMax;
}

void Map::onShown() {
    ReCreate();
}

std::vector<std::int32_t> Map::shownBlocks() const {
    return shown_;
}

void Map::CreateBlock(std::int32_t block) {
    if (!floorPackTemplate || !mapContent) return;
    SceneObject& view = copyTemplate(*floorPackTemplate, *mapContent, "Block" + std::to_string(block));
    view.setActive(true);
    FloorPack& pack = view.addComponent<FloorPack>();
    pack.Map = MapObj;
    pack.mainEnemy = mainEnemy;
    pack.blockId = block;
    pack.lvlMax = bestLevel();
    for (int i = 1; i <= FloorPack::kDoors; ++i) {
        SceneObject* door = view.find("Door" + std::to_string(i));
        Image* image = door ? door->getComponent<Image>() : nullptr;
        Button* button = door ? door->getComponent<Button>() : nullptr;
        SceneObject* number = door ? door->find("Number") : nullptr;
        // Missing parts are pushed as null, so that index i - 1 stays door i in all three lists.
        pack.Doors.push_back(image);
        pack.DoorButtons.push_back(button);
        pack.DoorNumbers.push_back(number ? number->getComponent<Label>() : nullptr);
        if (button) button->addListener([&pack, i] { pack.LoadLvl(i); });
    }
    pack.UpdateDoors();
    if (SceneObject* caption = view.find("Caption"))
        if (Label* label = caption->getComponent<Label>())
            label->text = LocalizationManager::GetTranslateWith(
                runtime(), "Map_Floor", {std::to_string(block * 10 + 1), std::to_string(block * 10 + 10)});
    shown_.push_back(block);
}

// Shows the page whose lowest block is `lowest`: it and the five above it, as far as the best level.
void Map::showPage(std::int32_t lowest) {
    if (mapContent) {
        // Collected first, so that the list of children is not walked while its objects are being
        // destroyed.
        std::vector<SceneObject*> old;
        for (const auto& child : mapContent->children())
            if (!child->isMarkedForDestruction()) old.push_back(child.get());
        for (SceneObject* child : old) {
            child->setName("~");  // its name is free for the new page at once
            child->setActive(false);
            child->destroy();
        }
    }
    shown_.clear();
    const std::int32_t top = blockCount;
    // The lowest block is clamped so that a page stays full where it can. With top 12 the pages
    // going down start at 7, 2 and 0 (from -3), and each shows six blocks; with top 3 the page is
    // 3 to 0.
    blockCountNow = std::clamp(lowest, 0, std::max(0, top - kBlocksPerPage));
    const std::int32_t highest = std::min(top, blockCountNow + kBlocksPerPage);
    for (std::int32_t i = highest; i >= blockCountNow; --i) CreateBlock(i);
    if (buttonLast) buttonLast->setActive(blockCountNow > 0);
    if (buttonNext) buttonNext->setActive(highest < top);
    startRoutine(ScrollToTop());
}

void Map::ReCreate() {
    // The index of the highest block, not a count: best level 30 gives block 3, whose doors 31 to
    // 40 are still closed.
    blockCount = bestLevel() / 10;
    showPage(blockCount - kBlocksPerPage);
}

void Map::Last() {
    showPage(blockCountNow - kBlocksPerPage);
}

void Map::Next() {
    // The best level may have grown since the page was built, so the top is read again before
    // paging up.
    blockCount = bestLevel() / 10;
    showPage(blockCountNow + kBlocksPerPage);
}

Routine Map::ScrollToTop() {
    co_await waitReal(0.1);
    if (scrollTransform) scrollTransform->scroll = 0;
}

void Map::GoToLvl() {
    if (!needLvlText) return;
    const auto level = MapLevelOfText(needLvlText->text, runtime().statics<FightCounters>().lvlMax);
    if (!level) return;
    if (mainEnemy) JumpToLevel(*mainEnemy, *level);
    if (MapObj) MapObj->setActive(false);
}

}  // namespace tenfold
