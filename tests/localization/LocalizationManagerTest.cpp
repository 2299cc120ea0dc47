// The selected language and the lookups: the start rule (the run's language, then the stored
// choice, then the system's), translations by index, labels that follow every change, and the
// settings' choice surviving a restart while SetLanguage alone stores nothing.
#include <gtest/gtest.h>

#include <optional>

#include "core/GameInfo.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedText.h"
#include "localization/RarityTitle.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "support/AuthoredTexts.h"

namespace tenfold::testing {
namespace {

std::shared_ptr<const LocalizationTable> smallTable() {
    LocalizationTable t;
    t.entries = {{"Greeting", {"Hello", "Привет"}},
                 {"Away", {"Away for {0} ({1})", "Вас не было {0} ({1})"}},
                 {"OnlyEnglish", {"Only"}}};
    return std::make_shared<const LocalizationTable>(std::move(t));
}

// One game process: a store, the system's language and the run's, then the manager's start.
struct Process {
    explicit Process(std::string systemLanguage = "English", std::optional<int> forced = std::nullopt,
                     std::unique_ptr<PrefStore> store = nullptr)
        : rt(options(std::move(store))) {
        rt.app().systemLanguage = std::move(systemLanguage);
        rt.app().forcedLanguage = forced;
    }
    static RuntimeOptions options(std::unique_ptr<PrefStore> store) {
        RuntimeOptions o;
        o.prefs = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
        return o;
    }
    // The game's object with the manager, as the main scene's build adds it.
    LocalizationManager& start() {
        SceneObject& game = rt.createObject("Game", nullptr, false);
        auto& manager = game.addComponent<LocalizationManager>();
        manager.textFile = smallTable();
        game.setActive(true);
        return manager;
    }
    Label& label(const std::string& key, SceneObject* parent = nullptr, bool active = true) {
        SceneObject& o = rt.createObject(key, parent, false);
        auto& l = o.addComponent<Label>();
        o.addComponent<LocalizedText>().key = key;
        o.setActive(active);
        return l;
    }
    std::string translate(std::string_view key, int index = -1) {
        return LocalizationManager::GetTranslate(rt, key, index);
    }
    int selected() { return LocalizationManager::SelectedLanguage(rt); }

    Runtime rt;
};

std::unique_ptr<PrefStore> storeWith(std::optional<int> language, const char* asText = nullptr) {
    auto store = std::make_unique<MemoryPrefStore>();
    if (language) store->setInt("Language", *language);
    if (asText) store->setString("Language", asText);
    return store;
}

TEST(LocalizationStart, TheRunsLanguageThenTheStoredChoiceThenTheSystems) {
    struct Case {
        const char* system;
        std::optional<int> stored;
        std::optional<int> forced;
        int selected;
    } cases[] = {
        {"en_US.UTF-8", {}, {}, 0}, {"ru_RU.UTF-8", {}, {}, 1}, {"ru", {}, {}, 1},
        {"RU_ru", {}, {}, 1},       {"uk_UA.UTF-8", {}, {}, 1}, {"Russian", {}, {}, 1},
        {"Ukrainian", {}, {}, 1},   {"run_BI", {}, {}, 0},  // Kirundi, not Russian
        {"de_DE@euro", {}, {}, 0},  {"C", {}, {}, 0},           {"", {}, {}, 0},
        {"ru_RU.UTF-8", 0, {}, 0},                              // a stored choice wins
        {"en_US.UTF-8", 1, {}, 1},  {"ru_RU.UTF-8", 7, {}, 1},  // no language of the table: no choice
        {"ru_RU.UTF-8", -1, {}, 1}, {"en_US.UTF-8", 1, 0, 0},   // the run's language wins over both
        {"en_US.UTF-8", {}, 1, 1},
    };
    for (const auto& c : cases) {
        Process p(c.system, c.forced, storeWith(c.stored));
        p.start();
        EXPECT_EQ(p.selected(), c.selected)
            << c.system << " stored " << c.stored.value_or(-99) << " forced " << c.forced.value_or(-99);
    }
    // A stored text is no choice.
    Process text("ru_RU", std::nullopt, storeWith(std::nullopt, "0"));
    text.start();
    EXPECT_EQ(text.selected(), 1);
}

TEST(LocalizationStart, TheTableAndTheLanguageAreChosenOncePerProcess) {
    Process p("ru_RU.UTF-8");
    p.start();
    LocalizationManager::SetLanguage(p.rt, 0);
    p.rt.prefs().setInt("Language", 1);
    p.start();  // the next scene's manager finds the table and changes nothing
    EXPECT_EQ(p.selected(), 0);
}

TEST(LocalizationLookup, TranslatesByIndexAndFallsBackToTheKey) {
    Process p;
    EXPECT_EQ(p.translate("Greeting"), "Greeting") << "before any table the key answers";
    p.start();
    EXPECT_EQ(p.translate("Greeting"), "Hello");
    EXPECT_EQ(p.translate("Greeting", 1), "Привет");
    LocalizationManager::SetLanguage(p.rt, 1);
    EXPECT_EQ(p.translate("Greeting"), "Привет") << "-1 is the selected language";
    EXPECT_EQ(p.translate("Greeting", 0), "Hello");
    EXPECT_EQ(p.translate("OnlyEnglish"), "OnlyEnglish") << "an index the entry lacks gives the key";
    EXPECT_EQ(p.translate("Greeting", 2), "Greeting");
    EXPECT_EQ(p.translate("Greeting", -7), "Greeting");
    EXPECT_EQ(p.translate("Missing_Key"), "Missing_Key");
    EXPECT_EQ(LocalizationManager::GetTranslateWith(p.rt, "Away", {"04:00:00", "ok"}),
              "Вас не было 04:00:00 (ok)");
    EXPECT_EQ(LocalizationManager::GetTranslateWith(p.rt, "Greeting", {"unused"}), "Привет");
}

TEST(LocalizedLabels, FollowEveryLanguageChangeAtOnce) {
    Process p;
    Label& early = p.label("Greeting");  // a scene label created before the game's objects
    EXPECT_EQ(early.text, "Greeting");
    p.start();
    EXPECT_EQ(early.text, "Hello");
    SceneObject& panel = p.rt.createObject("Panel");
    Label& inPanel = p.label("Greeting", &panel);
    Label& missing = p.label("No_Such_Key");
    Label& never = p.label("Greeting", nullptr, false);  // never shown: never created
    never.text = "untouched";
    SceneObject& gone = p.rt.createObject("Gone");
    p.label("Greeting", &gone);
    p.rt.frame(1.0 / 60);
    panel.setActive(false);  // hidden labels follow too, so they are right when shown again
    gone.destroy();
    p.rt.frame(1.0 / 60);

    LocalizationManager::SetLanguage(p.rt, 1);
    EXPECT_EQ(early.text, "Привет");
    EXPECT_EQ(inPanel.text, "Привет");
    EXPECT_EQ(missing.text, "No_Such_Key");
    EXPECT_EQ(never.text, "untouched");
    // A label made after the change, and a copy of a template, show the language at once.
    EXPECT_EQ(p.label("Greeting").text, "Привет");
    SceneObject& copy = p.rt.instantiate(early.object(), p.rt.createObject("Copies"));
    LocalizationManager::SetLanguage(p.rt, 0);
    EXPECT_EQ(copy.getComponent<Label>()->text, "Hello");
    EXPECT_EQ(inPanel.text, "Hello");
}

// A label created and hidden again before its first frame still follows a change in between.
TEST(LocalizedLabels, ALabelNotStartedYetFollowsToo) {
    Process p;
    p.start();
    SceneObject& panel = p.rt.createObject("Panel");
    Label& l = p.label("Greeting", &panel);
    panel.setActive(false);
    LocalizationManager::SetLanguage(p.rt, 1);
    panel.setActive(true);
    p.rt.frame(1.0 / 60);
    EXPECT_EQ(l.text, "Привет");
}

TEST(LanguageChoice, TheSwitchStoresItAndSetLanguageDoesNot) {
    Process p("en_US.UTF-8");
    p.start();
    LocalizationManager::SetLanguage(p.rt, 1);
    EXPECT_FALSE(p.rt.prefs().hasKey("Language"));
    LocalizationManager::ChooseLanguage(p.rt, 1);
    EXPECT_EQ(p.rt.prefs().getInt("Language"), 1);
    EXPECT_EQ(p.rt.statics<Localization>().chosenLanguage, 1);

    auto copy = std::make_unique<MemoryPrefStore>();
    copy->copyFrom(p.rt.prefs());
    Process next("en_US.UTF-8", std::nullopt, std::move(copy));
    next.start();
    EXPECT_EQ(next.selected(), 1);
}

TEST(RarityTitles, AreTheTitlesOfTheRulesInEitherLanguage) {
    Runtime rt;
    testsupport::useAuthoredTexts(rt, 0);
    for (int r = -2; r <= 70; ++r) EXPECT_EQ(RarityTitle(rt, r), GameInfo::RarityTxt(r)) << r;
    testsupport::useAuthoredTexts(rt, 1);
    EXPECT_EQ(RarityTitle(rt, 0), "Обычный");
    EXPECT_EQ(RarityTitle(rt, 5), "Рыцарь");
    EXPECT_EQ(RarityTitle(rt, 16), "Берсерк 2");
    EXPECT_EQ(RarityTitle(rt, 70), "Лорд 10");
}

}  // namespace
}  // namespace tenfold::testing
