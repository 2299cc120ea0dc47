/*
 * Paints a metal border just inside the edge of a w x h picture and leaves the middle free for
 * what lies beneath. Sizes follow from the shorter side s, so the frame keeps its proportions at
 * any resolution. The order of painting is the stacking order: glow, metal band with its dark
 * lines, corner studs, gems, crown. The recipe switches the ornaments on, and the tier supplies
 * the defaults for the width and the studs.
 */
#include <cmath>

#include "art/Painters.h"

namespace tenfold::art {

void paintFrame(cairo_t* cr, int w, int h, const Recipe& r, int tier) {
    const double s = std::min(w, h);
    const auto metal = r.colors("colors", {"#9AA0A8", "#5A6068"});
    // At tier 3 the default is 0.07 + 0.018 = 0.088, so a side of 200 pixels gets a band 17.6
    // pixels wide.
    const double bw = s * r.number("width", 0.07 + tier * 0.006);
    const double radius = s * 0.14;
    if (r.has("glow")) {  // the rarest tiers shine outside their border
        const Rgba glow = r.color("glow", "#FFFFFF");
        for (int i = 4; i >= 1; --i) {
            roundedRect(cr, bw * 0.5 - i * s * 0.006, bw * 0.5 - i * s * 0.006, w - bw + i * s * 0.012,
                        h - bw + i * s * 0.012, radius);
            setColor(cr, glow.withAlpha(0.12));
            cairo_set_line_width(cr, bw);
            cairo_stroke(cr);
        }
    }
    // A stroke is centred on its path, so an inset of half the band width makes the band run
    // exactly from the edge to bw.
    roundedRect(cr, bw / 2, bw / 2, w - bw, h - bw, radius);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(g, 0, metal[0].lighter(0.3).r, metal[0].lighter(0.3).g,
                                     metal[0].lighter(0.3).b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, metal[0].r, metal[0].g, metal[0].b);
    cairo_pattern_add_color_stop_rgb(g, 1, metal.back().r, metal.back().g, metal.back().b);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, bw);
    // The path is kept because the thin dark line below is stroked along the middle of the same
    // band.
    cairo_stroke_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, metal.back().darker(0.6));
    cairo_set_line_width(cr, s * 0.012);
    cairo_stroke(cr);
    roundedRect(cr, bw, bw, w - 2 * bw, h - 2 * bw, radius * 0.7);
    setColor(cr, metal.back().darker(0.5).withAlpha(0.9));
    cairo_set_line_width(cr, s * 0.012);
    cairo_stroke(cr);

    const int gems = r.count("gems", 0);
    const Rgba gem = r.color("gem", "#E0403A");
    const double corner[][2] = {{bw * 0.6, bw * 0.6},
                                {w - bw * 0.6, bw * 0.6},
                                {w - bw * 0.6, h - bw * 0.6},
                                {bw * 0.6, h - bw * 0.6}};
    // The tier only sets the default here, so a recipe can give or deny studs at any tier.
    if (r.flag("studs", tier >= 2))
        for (auto& c : corner) {
            cairo_arc(cr, c[0], c[1], bw * 0.75, 0, 2 * M_PI);
            shadeAndOutline(cr, metal[0].lighter(0.2), c[0] - bw * 0.2, c[1] - bw * 0.2, bw, s * 0.01);
        }
    // Gems fill the sides in the order top, bottom, left, right, so a count of 2 gives top and
    // bottom. The limit of 4 keeps the index inside mids.
    for (int i = 0; i < gems && i < 4; ++i) {
        const double mids[][2] = {
            {w / 2.0, bw / 2}, {w / 2.0, h - bw / 2}, {bw / 2, h / 2.0}, {w - bw / 2, h / 2.0}};
        const double gx = mids[i][0], gy = mids[i][1], gr = bw * 0.85;
        cairo_move_to(cr, gx, gy - gr);
        cairo_line_to(cr, gx + gr, gy);
        cairo_line_to(cr, gx, gy + gr);
        cairo_line_to(cr, gx - gr, gy);
        cairo_close_path(cr);
        shadeAndOutline(cr, gem, gx - gr * 0.3, gy - gr * 0.4, gr * 1.5, s * 0.012);
    }
    if (r.flag("crown", false)) {
        const double cw = s * 0.34, ch = s * 0.14, cx = w / 2.0, cy = bw * 0.4;
        cairo_move_to(cr, cx - cw / 2, cy + ch * 0.3);
        cairo_line_to(cr, cx - cw / 2, cy - ch * 0.6);
        cairo_line_to(cr, cx - cw / 4, cy - ch * 0.1);
        cairo_line_to(cr, cx, cy - ch);
        cairo_line_to(cr, cx + cw / 4, cy - ch * 0.1);
        cairo_line_to(cr, cx + cw / 2, cy - ch * 0.6);
        cairo_line_to(cr, cx + cw / 2, cy + ch * 0.3);
        cairo_close_path(cr);
        shadeAndOutline(cr, Rgba::hex("#FFD54A"), cx - cw * 0.2, cy - ch, cw, s * 0.012);
    }
}

}  // namespace tenfold::art
