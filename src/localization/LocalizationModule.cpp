#include "localization/LocalizationModule.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ContentError.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedText.h"

namespace tenfold {
namespace {

// Every resource of the folder "localization" in name order, into one table.
LocalizationTable readTable(const std::string& dir) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(dir) / "localization";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw ContentError(folder.string() + ": cannot be read");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".xml") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) throw ContentError(folder.string() + ": holds no localization resource (.xml)");
    LocalizationTable table;
    for (const auto& f : files) {
        if (fs::is_directory(f, ec)) throw ContentError(f.string() + ": is a folder, not a file");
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
    }

    void addComponents(SceneObject& game, const GameContent& content, GameContext& ctx,
                       const ManagerParts&) const override {
        auto& manager = game.addComponent<LocalizationManager>();
        if (const auto* table = content.find<LocalizationTable>())
            manager.textFile = std::make_shared<const LocalizationTable>(*table);
        ctx.provide(manager);
    }

    void declareSave(SaveCatalog& catalog, const GameContent&, const GameContext*) const override {
        // Read once at the first start of the process; a stored choice wins over the system's.
        catalog.section("localization", "Language").key("Language", SaveKind::Int);
    }

    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        state["language"] = LocalizationManager::SelectedLanguage(ctx.runtime());
    }
};

}  // namespace

const GameModule& localizationModule() {
    static const LocalizationModule kModule;
    return kModule;
}

}  // namespace tenfold
