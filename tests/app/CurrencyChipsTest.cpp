// The purse at the top of the main screen stays readable: every shown currency sits on a chip
// that names it, and the longest amount it shows in play fits its box at 14 px or more on the
// 540 x 960 screen (the client shrinks text in steps of a tenth until it fits its box).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace tenfold {
namespace {

// Advance widths of DejaVu Sans Bold, in ems, for the characters amounts are written with.
double emWidth(const std::string& text) {
    static const std::map<char, double> kAdvance = {{'.', 0.380}, {'E', 0.683}, {'+', 0.838},
                                                    {'b', 0.716}, {'m', 1.042}, {'W', 1.103}};
    double em = 0;
    for (char c : text) em += (c >= '0' && c <= '9') ? 0.696 : kAdvance.at(c);
    return em;
}

// The pixel size the client settles at for one word in a box of the given width.
double settledSize(const std::string& text, float size, float boxWidth) {
    double px = size;
    for (int i = 0; i < 14 && emWidth(text) * px > boxWidth + 0.5 && px >= 7; ++i) px *= 0.9;
    return px;
}

TEST(CurrencyChipsTest, EveryCurrencyIsNamedAndItsLongestAmountStaysAt14PxOrMore) {
    SessionOptions options;
    options.contentDir = TENFOLD_SOURCE_DIR "/content";
    options.language = 0;  // the captions in English
    std::string error;
    auto session = GameSession::open(options, error);
    ASSERT_TRUE(session) << error;
    Runtime& rt = session->runtime();
    rt.runFor(0.1);
    // Plain amounts up to eight digits; silver in the exponent form of levels past 5000; entities
    // with their widest suffix letter.
    const struct {
        const char* label;
        const char* name;
        const char* longest;
    } chips[] = {
        {"Silver", "Silver", "888.8E+1020"},
        {"Gold", "Gold", "88888888"},
        {"Ether", "Ether", "88888888"},
        {"Ore", "Ore", "88888888"},
        {"Entitie", "Relics", "88888888"},
        {"EntitiesMain", "Entities", "888.8W"},
        {"EntitiesInactive", "Collected", "888.8m"},
    };
    SceneObject* top = rt.find("Canvas/Top");
    ASSERT_NE(top, nullptr);
    for (const auto& chip : chips) {
        SCOPED_TRACE(chip.label);
        SceneObject* value = top->child(chip.label);
        ASSERT_NE(value, nullptr);
        ASSERT_TRUE(value->activeSelf());
        const Label* label = value->getComponent<Label>();
        ASSERT_NE(label, nullptr);
        EXPECT_GE(settledSize(chip.longest, label->fontSize, value->rect.w), 14.0);

        // The chip behind the amount, and a caption on it naming the currency.
        SceneObject* background = top->child(std::string(chip.label) + "Chip");
        SceneObject* caption = top->child(std::string(chip.label) + "Caption");
        ASSERT_NE(background, nullptr);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getComponent<Label>()->text, chip.name);
        for (const SceneObject* inside : {value, caption}) {
            const Rect& r = inside->rect;
            EXPECT_TRUE(background->rect.contains(r.x, r.y) &&
                        background->rect.contains(r.x + r.w - 0.01f, r.y + r.h - 0.01f))
                << inside->name() << " leaves its chip";
        }
    }
}

}  // namespace
}  // namespace tenfold
