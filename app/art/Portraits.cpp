/*
 * Paints a hero's bust as layers from back to front: backdrop, shoulders, neck, head, hair or
 * headgear, horns, face and chest gear. A random stream seeded from the id picks colours, hair and
 * gear, then the hero's own fields and the shape table override those picks. Later layers hide the
 * joins of earlier ones, so the painting order is part of the picture. The figure's coordinates
 * are fractions of the shorter side, which keeps its proportions at any size.
 */
#include <cmath>

#include "art/Painters.h"

namespace tenfold::art {

namespace {

// Hair (0 spikes, 1-2 long, 3 hood, 4 helmet) and gear (0 none, 1 pauldrons, 2 scar, 3 gem) by shape.
struct ShapeLook {
    const char* shape;
    int hairStyle;
    int gear;
};
// A shape without a row keeps the random picks. The lookup runs through the whole table, so of two
// rows with the same name the last would win.
constexpr ShapeLook kLooks[] = {{"knight", 4, 1}, {"mage", 3, 3},   {"archer", 1, 0},
                                {"rogue", 3, 2},  {"priest", 2, 3}, {"barbarian", 0, 2},
                                {"golem", 4, 1},  {"dragon", 0, 1}, {"god", 2, 3}};

// Draws both horns from one outline, mirrored by side. With side = 1, x is 0.64: the outline
// starts at 0.59, its tip reaches 0.84 near the top edge, and the way back ends at 0.56.
void paintHorns(cairo_t* cr, double s, const Rgba& color, double o) {
    for (int side : {-1, 1}) {
        const double x = 0.5 + side * 0.14;
        cairo_move_to(cr, s * (x - side * 0.05), s * 0.3);
        cairo_curve_to(cr, s * (x + side * 0.05), s * 0.22, s * (x + side * 0.16), s * 0.12,
                       s * (x + side * 0.2), s * 0.02);
        cairo_curve_to(cr, s * (x + side * 0.08), s * 0.12, s * (x + side * 0.02), s * 0.2,
                       s * (x - side * 0.08), s * 0.26);
        cairo_close_path(cr);
        shadeAndOutline(cr, color, s * x, s * 0.05, s * 0.25, o);
    }
}

void paintHalo(cairo_t* cr, double s) {
    cairo_save(cr);
    cairo_translate(cr, s * 0.5, s * 0.14);
    cairo_scale(cr, s * 0.26, s * 0.07);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The unit circle became an ellipse as it was added to the path. Restoring before the stroke
    // keeps the ring's line equally thick all round instead of squashing it with the scale.
    cairo_restore(cr);
    cairo_set_line_width(cr, s * 0.035);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.3, 0.95);
    cairo_stroke(cr);
}

}  // namespace

// Makes all seven random draws first, even those that hero then overrides. Skipping or reordering
// one would shift the stream and change the later picks for existing ids.
void paintPortrait(cairo_t* cr, int w, int h, const Recipe& r, const Recipe& hero, const std::string& id) {
    PaintRandom rnd(hashText(id));
    // next() stays below 1, so with 4 colours a draw of 0.8 gives index 3. The list must not be
    // empty, because of the modulo. The result is a copy, as the lists passed in are temporaries.
    auto choose = [&](const std::vector<Rgba>& list) {
        return list[static_cast<std::size_t>(rnd.next() * list.size()) % list.size()];
    };
    const Rgba paletteBg = choose(r.colors("backgrounds", {"#3B5BA5", "#7B3FA0", "#2E8B57", "#A0522D"}));
    const Rgba paletteSkin = choose(r.colors("skins", {"#F1C9A5", "#D9A27C", "#A86E4C", "#7A4A30"}));
    const Rgba hair = choose(r.colors("hairs", {"#2B1B10", "#6B3E1E", "#D9B35A", "#B03020", "#E8E8F0"}));
    const Rgba paletteOutfit =
        choose(r.colors("outfits", {"#B03A2E", "#2E5FB0", "#3C8C40", "#6A3CA0", "#8A8F98"}));
    Rgba eyes = choose(r.colors("eyes", {"#3A6FD8", "#3C8C40", "#5A3A20"}));
    // Gives 0 to 4; 1 and 2 paint the same long hair, so it comes up for two values of the five.
    int hairStyle = static_cast<int>(rnd.next() * 5);
    int gear = static_cast<int>(rnd.next() * 4);
    const std::string shape = hero.text("shape", "");
    for (const ShapeLook& look : kLooks)
        if (shape == look.shape) {
            hairStyle = look.hairStyle;
            gear = look.gear;
        }
    const Rgba main = hero.has("main") ? hero.color("main", "#808080") : paletteOutfit;
    const Rgba bg = hero.has("accent") ? hero.color("accent", "#404040").darker(0.2) : paletteBg;
    Rgba skin = hero.has("skin") ? hero.color("skin", "#F1C9A5") : paletteSkin;
    Rgba outfit = main;
    // Comes after the hero's fields are read, so a dragon's skin follows main even if the hero
    // names a skin.
    if (shape == "dragon") {  // scales of the dragon's colour, a slit gold eye
        skin = main.lighter(0.15);
        outfit = main.darker(0.35);
        eyes = Rgba::hex("#F0C020");
    } else if (shape == "golem") {  // stone
        skin = Rgba::hex("#9A9488");
        eyes = Rgba::hex("#40E0F0");
    } else if (shape == "god") {
        eyes = Rgba::hex("#FFE890");
    }
    const double s = std::min(w, h);

    // Backdrop with a soft light behind the head.
    cairo_rectangle(cr, 0, 0, w, h);
    // Beyond the outer circle cairo carries on with the last colour, so the far sides of a wide
    // picture get the dark tone.
    cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.5, h * 0.4, s * 0.1, w * 0.5, h * 0.5, s * 0.75);
    cairo_pattern_add_color_stop_rgb(g, 0, bg.lighter(0.35).r, bg.lighter(0.35).g, bg.lighter(0.35).b);
    cairo_pattern_add_color_stop_rgb(g, 1, bg.darker(0.45).r, bg.darker(0.45).g, bg.darker(0.45).b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Centres the s by s square that holds the figure: 300 by 200 gives s = 200 and a shift of 50
    // to the right. It must follow the backdrop, which covers the whole picture, and it is still
    // in force on return.
    cairo_translate(cr, (w - s) / 2, (h - s) / 2);
    const double o = s * 0.025;

    // Shoulders and outfit.
    cairo_move_to(cr, s * 0.08, s * 1.02);
    cairo_curve_to(cr, s * 0.1, s * 0.74, s * 0.3, s * 0.68, s * 0.5, s * 0.68);
    cairo_curve_to(cr, s * 0.7, s * 0.68, s * 0.9, s * 0.74, s * 0.92, s * 1.02);
    cairo_close_path(cr);
    shadeAndOutline(cr, outfit, s * 0.4, s * 0.7, s * 0.5, o);
    if (gear == 1) {  // pauldrons
        for (double x : {0.2, 0.8}) {
            cairo_arc(cr, s * x, s * 0.8, s * 0.12, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            shadeAndOutline(cr, Rgba::hex("#A8B0BC"), s * x - s * 0.04, s * 0.72, s * 0.15, o);
        }
    }
    // Neck and head.
    cairo_rectangle(cr, s * 0.43, s * 0.55, s * 0.14, s * 0.16);
    // The neck spans 0.55 to 0.71 and overlaps the collar at 0.68; the head, painted next, reaches
    // down to 0.65 and hides its upper end.
    shadeAndOutline(cr, skin.darker(0.1), s * 0.45, s * 0.55, s * 0.2, o);
    cairo_save(cr);
    cairo_translate(cr, s * 0.5, s * 0.42);
    cairo_scale(cr, s * 0.2, s * 0.23);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    shadeAndOutline(cr, skin, s * 0.42, s * 0.34, s * 0.3, o);
    if (shape == "god") paintHalo(cr, s);

    // Hair by style.
    if (hairStyle == 0) {  // short spikes
        cairo_move_to(cr, s * 0.29, s * 0.4);
        // Seven spikes 0.07 apart, with tips alternating between two heights. For i = 1, x is
        // 0.36: the tip lies at 0.395 across and 0.18 down, the notch at 0.43 across and 0.3 down.
        for (int i = 0; i <= 6; ++i) {
            const double x = s * (0.29 + i * 0.07);
            cairo_line_to(cr, x + s * 0.035, s * (0.12 + (i % 2) * 0.06));
            cairo_line_to(cr, x + s * 0.07, s * 0.3);
        }
        cairo_line_to(cr, s * 0.71, s * 0.4);
        cairo_curve_to(cr, s * 0.7, s * 0.28, s * 0.3, s * 0.28, s * 0.29, s * 0.4);
        shadeAndOutline(cr, hair, s * 0.4, s * 0.15, s * 0.35, o);
    } else if (hairStyle == 1 || hairStyle == 2) {  // long, falling to the shoulders
        // Runs up the outer edge, over the crown and back along the inner edge, so the middle
        // stays open and the face shows.
        cairo_move_to(cr, s * 0.28, s * 0.72);
        cairo_curve_to(cr, s * 0.18, s * 0.3, s * 0.3, s * 0.12, s * 0.5, s * 0.14);
        cairo_curve_to(cr, s * 0.7, s * 0.12, s * 0.82, s * 0.3, s * 0.72, s * 0.72);
        cairo_line_to(cr, s * 0.66, s * 0.72);
        cairo_curve_to(cr, s * 0.7, s * 0.45, s * 0.66, s * 0.3, s * 0.52, s * 0.28);
        cairo_curve_to(cr, s * 0.4, s * 0.34, s * 0.34, s * 0.4, s * 0.34, s * 0.72);
        cairo_close_path(cr);
        shadeAndOutline(cr, hair, s * 0.4, s * 0.15, s * 0.4, o);
    } else if (hairStyle == 3) {  // a hood
        cairo_move_to(cr, s * 0.22, s * 0.75);
        cairo_curve_to(cr, s * 0.15, s * 0.2, s * 0.4, s * 0.08, s * 0.5, s * 0.08);
        cairo_curve_to(cr, s * 0.6, s * 0.08, s * 0.85, s * 0.2, s * 0.78, s * 0.75);
        cairo_line_to(cr, s * 0.7, s * 0.72);
        cairo_curve_to(cr, s * 0.76, s * 0.3, s * 0.6, s * 0.22, s * 0.5, s * 0.22);
        cairo_curve_to(cr, s * 0.4, s * 0.22, s * 0.24, s * 0.3, s * 0.3, s * 0.72);
        cairo_close_path(cr);
        shadeAndOutline(cr, outfit.darker(0.25), s * 0.4, s * 0.15, s * 0.45, o);
    } else {  // a helmet
        cairo_arc(cr, s * 0.5, s * 0.38, s * 0.22, M_PI, 2 * M_PI);
        cairo_line_to(cr, s * 0.73, s * 0.42);
        cairo_line_to(cr, s * 0.27, s * 0.42);
        cairo_close_path(cr);
        shadeAndOutline(cr, Rgba::hex("#B8C0CC"), s * 0.42, s * 0.2, s * 0.3, o);
        cairo_rectangle(cr, s * 0.48, s * 0.14, s * 0.04, s * 0.28);
        setColor(cr, Rgba::hex("#6A7280"));
        cairo_fill(cr);
    }
    if (shape == "dragon") paintHorns(cr, s, Rgba::hex("#E8DCC0"), o);
    // Face.
    for (double x : {0.43, 0.57}) {
        cairo_save(cr);
        cairo_translate(cr, s * x, s * 0.45);
        cairo_scale(cr, s * 0.035, s * 0.042);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, {1, 1, 1, 1});
        cairo_fill(cr);
        cairo_arc(cr, s * x + s * 0.005, s * 0.455, s * 0.022, 0, 2 * M_PI);
        setColor(cr, eyes);
        cairo_fill(cr);
        cairo_arc(cr, s * x - s * 0.004, s * 0.447, s * 0.007, 0, 2 * M_PI);
        setColor(cr, {1, 1, 1, 1});
        cairo_fill(cr);
        cairo_move_to(cr, s * (x - 0.045), s * 0.39);
        // The left brow drops to 0.4 at its inner end, while the right one stays level at 0.39.
        cairo_line_to(cr, s * (x + 0.04), s * (x < 0.5 ? 0.4 : 0.39));
        setColor(cr, hair.darker(0.3));
        cairo_set_line_width(cr, s * 0.018);
        // The cap style stays set on cr, so the mouth and scar strokes below get round ends too.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_arc(cr, s * 0.5, s * 0.52, s * 0.06, M_PI * 0.2, M_PI * 0.8);
    setColor(cr, skin.darker(0.5));
    cairo_set_line_width(cr, s * 0.015);
    cairo_stroke(cr);
    if (gear == 2) {  // a scar
        cairo_move_to(cr, s * 0.6, s * 0.38);
        cairo_line_to(cr, s * 0.64, s * 0.5);
        setColor(cr, Rgba::hex("#A04030"));
        cairo_set_line_width(cr, s * 0.012);
        cairo_stroke(cr);
    } else if (gear == 3) {  // a gem on the chest
        cairo_move_to(cr, s * 0.5, s * 0.78);
        cairo_line_to(cr, s * 0.55, s * 0.84);
        cairo_line_to(cr, s * 0.5, s * 0.9);
        cairo_line_to(cr, s * 0.45, s * 0.84);
        cairo_close_path(cr);
        shadeAndOutline(cr, Rgba::hex("#40C0E0"), s * 0.48, s * 0.8, s * 0.08, o * 0.6);
    }
}

}  // namespace tenfold::art
