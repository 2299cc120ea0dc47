/*
 * Loads the JSON art recipes of a folder once, keeps them by picture id, and paints pictures from
 * them through cairo. The constructor fills the stores first, since both the hash offered to
 * checkedBefore and the trial drawing read them; afterwards the public methods only read. paint()
 * sends an id with a known enemy model to the enemy renderer and the rest to draw(), which picks a
 * painter by the id's prefix. Trial drawing goes through the same two routes, so a recipe is
 * judged by the code that later paints it.
 */
#include "art/ArtLibrary.h"

#include <algorithm>
#include <filesystem>

#include "art/HashMix.h"
#include "art/Painters.h"
#include "core/ContentReader.h"

namespace tenfold::art {

// The recipe files every start needs: without one its pictures would fall back to generic gems
// without a word.
constexpr const char* kRequiredFiles[] = {"backgrounds.json", "effects.json",   "enemies.json", "frames.json",
                                          "icons.json",       "portraits.json", "ui.json"};

ArtLibrary::ArtLibrary(const std::string& artFolder,
                       const std::function<bool(std::uint64_t recipesHash)>& checkedBefore) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    // A folder that cannot be opened leaves the iterator equal to its end, so the loop runs zero
    // times and ec is tested after it.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(artFolder, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    if (ec) throw ContentError(artFolder + ": the art recipes cannot be read");
    for (const char* required : kRequiredFiles)
        if (std::find(files.begin(), files.end(), fs::path(artFolder) / required) == files.end())
            throw ContentError((fs::path(artFolder) / required).string() +
                               ": cannot be read (the art needs it)");
    // Directory order is unspecified. Sorting keeps the numbering of the frame tiers, and which
    // file wins when two hold the same recipe id, the same on each machine.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string file = path.string();
        const ContentFile content = ContentFile::read(file);
        const nlohmann::json& doc = content.json();
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (!it->is_object()) throw ContentError(file, it.key(), "(recipe)", "expected an object");
            if (it.key() == "frames") {
                if (!(*it).contains("tiers") || !(*it)["tiers"].is_array())
                    throw ContentError(file, "frames", "tiers", "expected a list of tiers");
                // A tier's place in this list is the number in "frame/<tier>"; tiers from a later
                // file carry on the count.
                for (auto& t : (*it)["tiers"]) frameTiers_.push_back({file, t});
                continue;
            }
            if (it.key() == "portraits") {
                portraitPalettes_ = {file, *it};
                continue;
            }
            recipes_[it.key()] = {file, *it};
            // Models are built at each start, even when the hash lets the drawing check be
            // skipped, because paint() and enemy() need them.
            if (it.key().rfind("enemy/", 0) == 0)
                enemies_.emplace(it.key(),
                                 EnemyModel::fromRecipe(Recipe(file, it.key(), recipes_[it.key()].value)));
        }
    }
    // Each hero of the roster brings its portrait's recipe: shape and colours.
    const ContentFile roster =
        ContentFile::read((fs::path(artFolder).parent_path() / "roster.json").string());
    // A hero without a portrait object gets no entry; draw() then passes an empty recipe and its
    // looks come from the palettes and the id.
    for (const ContentEntry& h : roster.root().entries("heroes"))
        if (h.has("portrait")) heroPortraits_[h.text("icon")] = {roster.path(), h.object("portrait").value()};
    // An empty checkedBefore counts as "not checked", so everything is drawn below.
    if (checkedBefore && checkedBefore(hashRecipes())) return;
    // Validate every picture recipe once by drawing it, so a broken one stops start-up.
    for (auto& [id, entry] : heroPortraits_) check(id);
    // Enemy recipes are left out because draw() would hand them to the icon painter; fromRecipe
    // has already read them.
    for (auto& [id, entry] : recipes_)
        if (id.rfind("enemy/", 0) != 0) check(id);
    for (std::size_t i = 0; i < frameTiers_.size(); ++i) check("frame/" + std::to_string(i));
}

// The maps iterate in key order, so the result doesn't depend on the order of loading. Each
// group's size goes in before its items, to mark where one group ends and the next begins. File
// names are left out: moving a recipe to another file alone keeps the hash. Enemy models need no
// turn of their own, being derived from recipes_.
std::uint64_t ArtLibrary::hashRecipes() const {
    std::uint64_t h = 0;
    const auto add = [&h](std::size_t v) { h = mixHash(h, v); };
    const auto addAll = [&](const std::map<std::string, Entry>& entries) {
        add(entries.size());
        for (const auto& [id, entry] : entries) {
            add(std::hash<std::string>{}(id));
            add(std::hash<nlohmann::json>{}(entry.value));
        }
    };
    addAll(recipes_);
    addAll(heroPortraits_);
    add(frameTiers_.size());
    for (const Entry& tier : frameTiers_) add(std::hash<nlohmann::json>{}(tier.value));
    add(std::hash<nlohmann::json>{}(portraitPalettes_.value));
    return h;
}

void ArtLibrary::check(const std::string& id) const {
    // The 11 is the length of "icon/enemy/": "icon/enemy/wolf" looks up "enemy/wolf". The enemy
    // renderer returns a finished Pixmap and takes no cairo context, so this case can't use the
    // recording surface.
    if (id.rfind("icon/enemy/", 0) == 0 && enemy("enemy/" + id.substr(11))) {
        (void)paint(id, 8, 8);
        return;
    }
    // Into a recording surface: the painter reads every field of the recipe as a paint does, and no
    // pixel is made (painting them all small took a tenth of the start).
    const cairo_rectangle_t extents{0, 0, 8, 8};
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* cr = cairo_create(surface);
    // A painter leaves by exception on a malformed field; the destructor frees the context and
    // surface on that way out too.
    struct Release {
        cairo_t* cr;
        cairo_surface_t* surface;
        ~Release() {
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        }
    } release{cr, surface};
    draw(cr, id, 8, 8);
}

const ArtLibrary::Entry* ArtLibrary::find(const std::string& id) const {
    auto it = recipes_.find(id);
    return it == recipes_.end() ? nullptr : &it->second;
}

bool ArtLibrary::hasRecipe(const std::string& id) const {
    return recipes_.count(id) || heroPortraits_.count(id) || enemies_.count(id);
}

// Null for an unknown id. The pointer leads into the map, which is not changed after construction,
// so it holds as long as the library does.
const EnemyModel* ArtLibrary::enemy(const std::string& id) const {
    auto it = enemies_.find(id);
    return it == enemies_.end() ? nullptr : &it->second;
}

Pixmap ArtLibrary::paint(const std::string& id, int w, int h) const {
    Canvas canvas(w, h);
    // An enemy icon without a model falls through to draw(). Sizes are taken from the canvas,
    // which raises them to at least 1.
    if (id.rfind("icon/enemy/", 0) == 0)
        if (const EnemyModel* m = enemy("enemy/" + id.substr(11)))
            return paintEnemyIcon(*m, canvas.width(), canvas.height());
    draw(canvas.cr(), id, canvas.width(), canvas.height());
    return canvas.take();
}

void ArtLibrary::draw(cairo_t* cr, const std::string& id, int w, int h) const {
    auto starts = [&](const char* prefix) { return id.rfind(prefix, 0) == 0; };
    // This finds only entries of recipes_; frame tiers and hero portraits have their own stores
    // and are looked up in their branches. A prefixed id with no entry still reaches its painter,
    // with an empty recipe, so the gem is left for ids with neither a known prefix nor an entry.
    const Entry* e = find(id);
    const nlohmann::json empty = nlohmann::json::object();
    const Recipe recipe(e ? e->file : "", id, e ? e->value : empty);

    if (starts("bg/"))
        paintBackground(cr, w, h, recipe);
    else if (starts("frame/")) {
        int tier = 0;
        try {
            // With five tiers "frame/9" gives 4 and "frame/-1" gives 0; text that is no number
            // throws and leaves 0. The inner max keeps the upper bound from falling to -1 when
            // there are no tiers, which clamp does not allow.
            tier = std::clamp(std::stoi(id.substr(6)), 0, std::max(0, int(frameTiers_.size()) - 1));
        } catch (...) {
        }
        if (frameTiers_.empty())
            paintFrame(cr, w, h, recipe, 0);
        else
            paintFrame(cr, w, h, Recipe(frameTiers_[tier].file, id, frameTiers_[tier].value), tier);
    } else if (starts("portrait/")) {
        const auto hero = heroPortraits_.find(id);
        const Recipe own = hero != heroPortraits_.end() ? Recipe(hero->second.file, id, hero->second.value)
                                                        : Recipe("", id, empty);
        paintPortrait(cr, w, h, Recipe(portraitPalettes_.file, "portraits", portraitPalettes_.value), own,
                      id);
    } else if (starts("fx/"))
        paintEffect(cr, w, h, recipe);
    else if (starts("ui/"))
        paintUiPiece(cr, w, h, recipe);
    else if (e)
        paintIcon(cr, w, h, recipe);
    else {  // unknown id: a gem in a colour of its own
        // Seeding from the id gives the same gem each time. Braces evaluate left to right, so red,
        // green and blue take the random values in a fixed order, and the 0.3 floor keeps the
        // colour from going near black.
        PaintRandom rnd(hashText(id));
        const Rgba c{rnd.range(0.3, 1), rnd.range(0.3, 1), rnd.range(0.3, 1), 1};
        const double s = std::min(w, h);
        // Centres the square: at 64 x 32 the side is 32 and the origin moves 16 to the right.
        cairo_translate(cr, (w - s) / 2, (h - s) / 2);
        paintSymbol(cr, s, "gem", {c});
    }
}

}  // namespace tenfold::art
