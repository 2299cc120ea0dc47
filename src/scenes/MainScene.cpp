#include "scenes/MainScene.h"

#include "combat/Attack.h"
#include "combat/Damage.h"
#include "combat/DestroyTimer.h"
#include "combat/Displays.h"
#include "combat/Drop.h"
#include "combat/DropPopup.h"
#include "combat/FonChanger.h"
#include "core/ContentError.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
#include "persistence/NetworkClock.h"
#include "persistence/NetworkTime.h"
#include "persistence/OfflinePanel.h"
#include "persistence/Reseter.h"
#include "persistence/Save.h"
#include "persistence/ServiceSettings.h"
#include "persistence/TimeScroller.h"
#include "rewards/Bonuses.h"
#include "rewards/Sales.h"
#include "rewards/VipSystem.h"
#include "scenes/LayoutLoader.h"
#include "scenes/Managers.h"
#include "ui/GameUpdateChecker.h"
#include "ui/InternetConnection.h"
#include "ui/PanelTabs.h"

namespace tenfold::scenes {
namespace {

constexpr const char* kLayout = "scenes/main.json";

// Finds the objects and widgets the components need; a missing one is a broken layout.
class SceneWiring {
public:
    SceneWiring(SceneObject& root, std::string file) : root_(root), file_(std::move(file)) {}

    SceneObject& object(const std::string& path) const {
        SceneObject* o = root_.find(path);
        if (!o) throw ContentError(file_, path, "(object)", "the game needs this object");
        return *o;
    }
    template <class T>
    T& widget(const std::string& path) const {
        SceneObject& o = object(path);
        T* w = o.getComponent<T>();
        if (!w) throw ContentError(file_, path, "(widget)", "the game needs a widget of this kind here");
        return *w;
    }
    template <class T>
    T* optionalWidget(const std::string& path) const {
        SceneObject* o = root_.find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

private:
    SceneObject& root_;
    std::string file_;
};

void buildWindows(Runtime& rt, const SceneWiring& w, const GameContent& content) {
    auto& tabs = w.object("Canvas/Tabs").addComponent<PanelTabs>();
    tabs.tabs = &w.object("Canvas/Tabs");
    tabs.panels = &w.object("Canvas/Panels");
    tabs.bind();

    SceneObject& update = w.object("Canvas/UpdateWindow");
    auto& checker = update.parent()->addChild("UpdateChecker").addComponent<GameUpdateChecker>();
    checker.updateWindow = &update;
    checker.version = content.version;
    rt.app().version = content.version;
    w.widget<Button>("Canvas/UpdateWindow/Close").addListener([&update] { update.setActive(false); });
    w.widget<Button>("Canvas/UpdateWindow/Update").addListener([&rt] {
        rt.app().openUrl(serviceSettings(rt).versionService.baseUrl() + "/");
    });

    auto& watch = w.object("Canvas").addChild("ConnectionWatch").addComponent<InternetConnection>();
    watch.noInternetWindow = &w.object("Canvas/NoInternetWindow");

    SceneObject& offline = w.object("Canvas/OfflinePanel");
    auto& panel = offline.addComponent<OfflinePanel>();
    panel.panel = &offline;
    panel.kills = &w.widget<Label>("Canvas/OfflinePanel/Kills");
    panel.levels = &w.widget<Label>("Canvas/OfflinePanel/Levels");
    panel.silver = &w.widget<Label>("Canvas/OfflinePanel/Silver");
    panel.title = &w.widget<Label>("Canvas/OfflinePanel/Title");
    w.widget<Button>("Canvas/OfflinePanel/Close").addListener([&panel] { panel.Close(); });
}

// The time skip and the reset live on objects that stay active; panels bind buttons to them.
void buildProgressTools(const SceneWiring& w, Attack& attack) {
    SceneObject& canvas = w.object("Canvas");
    auto& skip = canvas.addChild("TimeScroller").addComponent<TimeScroller>();
    skip.waitScreen = &w.object("Canvas/WaitScreen");
    skip.attack = &attack;
    canvas.addChild("Reseter").addComponent<Reseter>().attack = &attack;
}

Attack& buildFight(const SceneWiring& w, FonChanger& fon, const GameContent& content) {
    SceneObject& fight = w.object("Canvas/Fight");
    auto& attack = fight.addComponent<Attack>();
    static constexpr const char* kModels[] = {"Boss", "Mob1", "Mob2", "Mob3", "Mob4"};
    for (const char* name : kModels) {
        const std::string path = std::string("Canvas/Fight/Enemies/") + name;
        auto& anim = w.widget<EnemyAnimation>(path);
        attack._mobs.push_back(&w.object(path));
        attack._Anim.push_back(&anim);
        attack._icons.push_back("icon/" + anim.model);
    }
    attack._icon = &w.widget<Image>("Canvas/Fight/EnemyIcon");
    attack._hpText = &w.widget<Label>("Canvas/Fight/HpBar/HpText");
    attack._lvlText = &w.widget<Label>("Canvas/Fight/Level");
    attack._mobText = &w.widget<Label>("Canvas/Fight/Mob");
    attack._hp = &w.object("Canvas/Fight/HpBar");
    attack._time = &w.object("Canvas/Fight/TimeBar");
    attack._protect = &w.object("Canvas/Fight/Protect");
    attack.fonChanger = &fon;
    attack.elevationInfo = &w.object("Canvas/Fight/ElevationInfo");
    attack.elevationInfo2 = &w.object("Canvas/Fight/ElevationInfo2");
    attack.effectAttack = &w.object("Canvas/Templates/EffectAttack");
    attack.effectCrit = &w.object("Canvas/Templates/EffectCrit");
    attack.effectParent = &w.object("Canvas/Fight/Effects");
    attack.effectAttack->addComponent<DestroyTimer>()._time = content.hitEffectSeconds;
    attack.effectCrit->addComponent<DestroyTimer>()._time = content.critEffectSeconds;
    w.widget<Button>("Canvas/Fight/TapArea").addListener([&attack] { attack.PlayerAttack(); });
    for (const char* hint : {"Canvas/Fight/ElevationInfo", "Canvas/Fight/ElevationInfo2"}) {
        SceneObject* panel = &w.object(hint);
        w.widget<Button>(std::string(hint) + "/Close").addListener([panel] { panel->setActive(false); });
    }
    return attack;
}

FonChanger& buildBackground(const SceneWiring& w) {
    auto& fon = w.object("Canvas/Background").addComponent<FonChanger>();
    fon._Fons = {"bg/0", "bg/1", "bg/2", "bg/3"};
    fon.transition = &w.object("Canvas/Background/Transition");
    return fon;
}

void buildReadouts(const SceneWiring& w) {
    SceneObject& top = w.object("Canvas/Top");
    auto& dmg = top.addComponent<DisplayDamage>();
    dmg.dpsText = &w.widget<Label>("Canvas/Top/Dps");
    dmg.dpcText = &w.widget<Label>("Canvas/Top/Dpc");
    auto& money = top.addComponent<DisplayMoney>();
    money._gold = &w.widget<Label>("Canvas/Top/Gold");
    money._ore = &w.widget<Label>("Canvas/Top/Ore");
    money._silver = &w.widget<Label>("Canvas/Top/Silver");
    money._entitie = &w.widget<Label>("Canvas/Top/Entitie");
    money._ether = &w.widget<Label>("Canvas/Top/Ether");
    money._entitiesMain = &w.widget<Label>("Canvas/Top/EntitiesMain");
    money._entities = &w.widget<Label>("Canvas/Top/Entities");
    money._entitiesInactive = &w.widget<Label>("Canvas/Top/EntitiesInactive");
    money._entitiesInactiveEv = &w.widget<Label>("Canvas/Top/EntitiesInactiveEv");
}

// The managers live on one object that survives loads; each build points them at the new scene.
void wireManagers(Runtime& rt, SceneObject& game, const SceneWiring& w, Attack& attack) {
    if (auto* save = game.getComponent<Save>()) {
        save->attack = &attack;
        save->drop = rt.instance<Drop>() ? rt.instance<Drop>() : game.getComponent<Drop>();
        save->gameTimeUrl = serviceSettings(rt).gameTimeService.url(kGameTimeServicePath);
        OfflinePanel* panel = w.object("Canvas/OfflinePanel").getComponent<OfflinePanel>();
        save->onOfflineReport = [panel](const OfflineReport& report) {
            if (panel) panel->Show(report);
        };
    }
    if (auto* popups = game.getComponent<DropPopup>()) {
        SceneObject& tmpl = w.object("Canvas/Popups/PopupTemplate");
        auto& popup = tmpl.addComponent<Popup>();
        popup.name = &w.widget<Label>("Canvas/Popups/PopupTemplate/Name");
        popup.icon = &w.widget<Image>("Canvas/Popups/PopupTemplate/Icon");
        popups->popupTemplate = &tmpl;
        popups->parentObj = &w.object("Canvas/Popups");
    }
}

}  // namespace

void detachSceneReferences(Runtime& rt) {
    GameInfo* info = rt.instance<GameInfo>();
    if (!info) return;
    if (auto* save = info->object().getComponent<Save>()) {
        save->attack = nullptr;
        save->onOfflineReport = nullptr;
    }
    if (auto* popups = info->object().getComponent<DropPopup>()) {
        popups->popupTemplate = nullptr;
        popups->parentObj = nullptr;
    }
}

void buildMainScene(Runtime& rt, SceneObject& root, const GameContent& content) {
    const std::string file = content.dir + "/" + kLayout;
    loadLayout(file, root);
    SceneWiring w(root, file);
    FonChanger& fon = buildBackground(w);
    Attack& attack = buildFight(w, fon, content);
    buildReadouts(w);
    buildWindows(rt, w, content);
    buildProgressTools(w, attack);
    GameInfo* survivor = rt.instance<GameInfo>();
    SceneObject& game = survivor ? survivor->object() : *addManagers(root, content).object;
    game.setActive(true);
    wireManagers(rt, game, w, attack);
}

}  // namespace tenfold::scenes
