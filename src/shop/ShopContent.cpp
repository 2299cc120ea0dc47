/*
 * Loads shop.json into a ShopContent and looks products up by identifier. While reading, find runs
 * on the list built so far to catch a repeated identifier, and problems are reported through the
 * entry's fail.
 */
#include "shop/ShopContent.h"

#include <algorithm>

#include "core/ContentReader.h"

namespace tenfold {

ShopContent ShopContent::read(const std::string& dir) {
    const ContentFile file = ContentFile::read(dir + "/shop.json");
    const ContentEntry root = file.root();
    root.onlyKeys({"products", "adUnits"});
    ShopContent content;
    for (const ContentEntry& e : root.entries("products")) {
        e.onlyKeys({"id", "type", "days", "price", "name"});
        ShopProduct p;
        p.product.id = e.text("id");
        if (p.product.id.empty()) e.fail("id", "needs a product identifier");
        p.product.type = e.choiceOr("type", StoreProduct::Type::Consumable,
                                    {{"consumable", StoreProduct::Type::Consumable},
                                     {"once", StoreProduct::Type::NonConsumable},
                                     {"subscription", StoreProduct::Type::Subscription}});
        // Days are read for subscriptions alone, from 1 to 366; other types keep the default of
        // StoreProduct.
        if (p.product.type == StoreProduct::Type::Subscription)
            p.product.subscriptionDays = static_cast<std::int32_t>(e.integer("days", 1, 366));
        p.price = e.text("price");
        p.nameKey = e.text("name");
        // Checked before the product is added, or it would find itself.
        if (content.find(p.product.id)) e.fail("id", "repeats '" + p.product.id + "'");
        content.products.push_back(std::move(p));
    }
    const ContentEntry units = root.entry("adUnits");
    // The position in kUnitNames is the slot number: adUnits[3] comes from rewardedUnitIdTT1.
    for (std::size_t i = 0; i < kSlots; ++i) {
        content.adUnits[i] = units.text(kUnitNames[i]);
        if (content.adUnits[i].empty()) units.fail(kUnitNames[i], "needs an ad unit identifier");
    }
    return content;
}

// The pointer leads into products, so it holds only until that list changes; an unknown identifier
// gives null.
const ShopProduct* ShopContent::find(const std::string& id) const {
    auto it = std::find_if(products.begin(), products.end(),
                           [&](const ShopProduct& p) { return p.product.id == id; });
    return it == products.end() ? nullptr : &*it;
}

std::vector<StoreProduct> ShopContent::catalogue() const {
    std::vector<StoreProduct> out;
    for (const ShopProduct& p : products) out.push_back(p.product);
    return out;
}

}  // namespace tenfold
