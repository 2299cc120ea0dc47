/*
 * Connects localization to the game: it reads the translation files into one table, registers the
 * label and button components, adds the manager with that table and declares how the player's
 * choice is saved. Content is read first, since both the manager and the save's range of languages
 * depend on the table. Saving is tied to the live state only when a game context is given.
 */
#include "localization/LocalizationModule.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ContentError.h"
#include "localization/LanguageButton.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedText.h"

namespace tenfold {
namespace {

// Every resource of the folder "localization" in name order, into one table.
LocalizationTable readTable(const std::string& dir) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(dir) / "localization";
    // With an error code the file system calls report failure through their result instead of
    // throwing, so the errors raised here are ContentError with the path in them.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw ContentError(folder.string() + ": cannot be read");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".xml") files.push_back(e.path());
    // Directory iteration has no specified order; sorting makes the files enter the table in the
    // same order on every machine.
    std::sort(files.begin(), files.end());
    if (files.empty()) throw ContentError(folder.string() + ": holds no localization resource (.xml)");
    LocalizationTable table;
    for (const auto& f : files) {
        // The extension test also lets through a folder whose name ends in .xml, so it is refused
        // here by name.
        if (fs::is_directory(f, ec)) throw ContentError(f.string() + ": is a folder, not a file");
        // Binary mode hands the bytes to the parser without line-end translation.
        std::ifstream in(f, std::ios::binary);
        if (!in) throw ContentError(f.string() + ": cannot be read");
        std::stringstream text;
        text << in.rdbuf();
        table.addResource(text.str(), f.string());
    }
    return table;
}

class LocalizationModule : public GameModule {
public:
    const char* name() const override { return "localization"; }

    void readContent(const std::string& dir, GameContent& content) const override {
        content.put(readTable(dir));
    }

    void registerComponents(ComponentFactory& factory) const override {
        factory.add<LocalizedText>("LocalizedText").text("key", &LocalizedText::key);
        factory.add<LanguageButton>("LanguageButton")
            .number("language", &LanguageButton::language, 0, 99)
            .action("Select", &LanguageButton::Select);
    }

    void addComponents(SceneObject& game, const GameContent& content, GameContext& ctx,
                       const ManagerParts&) const override {
        auto& manager = game.addComponent<LocalizationManager>();
        if (const auto* table = content.find<LocalizationTable>())
            manager.textFile = std::make_shared<const LocalizationTable>(*table);
        ctx.provide(manager);
    }

    // The player's choice of the settings' switch: read at the first start of the process, where it
    // wins over the system's language; none (-1) while the game follows the system. The full reset
    // keeps it. The `set` step chooses a language as the switch does.
    void declareSave(SaveCatalog& catalog, const GameContent& content,
                     const GameContext* ctx) const override {
        const auto* table = content.find<LocalizationTable>();
        // At least one language is assumed, so that the range stays valid without a table: 0 to 0
        // then, and 0 to 1 for two languages.
        const int languages = std::max(1, table ? table->languageCount() : 0);
        SaveSection& section = catalog.section("localization", "Language");
        SaveKey& key = section.key(LocalizationManager::kLanguageKey, SaveKind::Int)
                           .firstStart(std::int64_t{-1})
                           .range(0, languages - 1)
                           .state("/languageChoice")
                           .settable(-1, "", 0, languages - 1,
                                     "needs a language index from 0 to " + std::to_string(languages - 1));
        section.setPart = SaveSection::SetPart{"language", "", "", "field"};
        // Without a context there is no running game to bind to, and the declaration of the key is
        // all that is needed.
        if (!ctx) return;
        // The callbacks below keep this reference, so they must not be used after the runtime's
        // statics are gone.
        Localization& l = ctx->runtime().statics<Localization>();
        // The key is stored only once the player has chosen, so a language taken from the system
        // is not mistaken for a choice at the next start.
        key.storedWhen([&l] { return l.chosenLanguage.has_value(); })
            .bind([&l] { return SaveValue(l.chosenLanguage.value_or(-1)); },
                  [&l](const SaveValue& v) {
                      const std::int32_t id = v.asInt32();
                      // The -1 that stands for no choice, like any negative value, turns back into
                      // an empty optional.
                      l.chosenLanguage = id >= 0 ? std::optional<std::int32_t>(id) : std::nullopt;
                  });
        section.afterSet = [&l, &rt = ctx->runtime()] {
            // The binding has already set chosenLanguage, so it only remains to select it and
            // refresh the labels; with no choice the current selection stays.
            if (l.chosenLanguage) LocalizationManager::SetLanguage(rt, *l.chosenLanguage);
        };
    }

    void describeScene(Runtime& rt, nlohmann::json& state) const override {
        // This is the language in use, which differs from the stored choice when a run forces
        // another.
        state["language"] = LocalizationManager::SelectedLanguage(rt);
    }
};

}  // namespace

const GameModule& localizationModule() {
    // Built at the first call and kept for the rest of the process, so callers may hold the
    // reference.
    static const LocalizationModule kModule;
    return kModule;
}

}  // namespace tenfold
