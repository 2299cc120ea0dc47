// The game's pictures, painted in code from the recipes in content/art/*.json.
//
// Picture ids: "bg/<n>", "icon/<name>", "icon/enemy/<model>", "skill/<n>", "tab/<name>",
// "frame/<tier>", "portrait/<anything>", "fx/<name>", "ui/<piece>", and the enemy models
// "enemy/<name>". Any other id gets a generic icon, so content can name pictures freely.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "art/EnemyModel.h"
#include "art/Pixmap.h"

namespace tenfold::art {

class ArtLibrary {
public:
    // Reads every recipe file of the folder, and the portrait recipes of the roster beside it
    // (roster.json in the folder above). Throws ContentError on a malformed recipe. Recipes that
    // passed the check before (`checkedBefore` says so of their hash) are not checked again.
    explicit ArtLibrary(const std::string& artFolder,
                        const std::function<bool(std::uint64_t recipesHash)>& checkedBefore = {});

    // The picture at w x h pixels.
    Pixmap paint(const std::string& id, int w, int h) const;
    const EnemyModel* enemy(const std::string& id) const;
    // Whether a recipe paints the picture (the others get the generic icon).
    bool hasRecipe(const std::string& id) const;
    bool isEffect(const std::string& id) const { return id.rfind("fx/", 0) == 0; }

private:
    struct Entry {
        std::string file;
        nlohmann::json value;
    };
    const Entry* find(const std::string& id) const;
    void draw(cairo_t* cr, const std::string& id, int w, int h) const;
    // Draws a picture nowhere, so a malformed recipe throws its ContentError now.
    void check(const std::string& id) const;
    // A hash of every recipe the pictures are painted from: equal recipes, equal pictures.
    std::uint64_t hashRecipes() const;

    std::map<std::string, Entry> recipes_;
    std::map<std::string, EnemyModel> enemies_;
    std::vector<Entry> frameTiers_;
    Entry portraitPalettes_;
    std::map<std::string, Entry> heroPortraits_;  // "portrait/<id>" -> the roster's own recipe
};

}  // namespace tenfold::art
