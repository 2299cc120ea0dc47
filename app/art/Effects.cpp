/*
 * Paints a burst centred in the picture: a glow, streaks, stacked stars and an optional ring, each
 * over the last. Sizes follow the shorter side, and the random numbers come from the recipe's
 * seed.
 */
#include <cmath>

#include "art/Painters.h"

namespace tenfold::art {

void paintEffect(cairo_t* cr, int w, int h, const Recipe& r) {
    const auto c = r.colors("colors", {"#FFFFFF", "#FFE27A", "#FF8A00"});
    const double s = std::min(w, h), cx = w / 2.0, cy = h / 2.0;
    const int points = r.count("points", 8);
    PaintRandom rnd(r.seed("seed", 7));

    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, s * 0.5);
    const Rgba outer = c.back();
    cairo_pattern_add_color_stop_rgba(glow, 0, outer.r, outer.g, outer.b, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, outer.r, outer.g, outer.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);

    // Streaks flying out, then the star-shaped burst layered from the outer colour inwards.
    for (int i = 0; i < points * 2; ++i) {
        // Two streaks for each point: with 8 points they stand 22.5 degrees apart, each shifted by
        // up to 0.1 radian.
        const double a = i * M_PI / points + rnd.range(-0.1, 0.1);
        const double r0 = s * 0.18, r1 = s * rnd.range(0.36, 0.49);
        cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
        cairo_line_to(cr, cx + std::cos(a) * r1, cy + std::sin(a) * r1);
    }
    setColor(cr, c.size() > 1 ? c[1] : c[0]);
    cairo_set_line_width(cr, s * 0.025);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Counts down from the last colour, so the largest star is painted first and the smaller ones
    // stay visible on it. Three colours give scales of 0.4, 0.33 and 0.27.
    for (std::size_t k = c.size(); k-- > 0;) {
        const double scale = 0.2 + 0.2 * double(k + 1) / c.size();
        star(cr, cx, cy, s * scale, s * scale * 0.45, points, rnd.range(0, 0.4));
        setColor(cr, c[k]);
        cairo_fill(cr);
    }
    if (r.flag("ring", false)) {
        cairo_arc(cr, cx, cy, s * 0.42, 0, 2 * M_PI);
        setColor(cr, c[0].withAlpha(0.8));
        cairo_set_line_width(cr, s * 0.03);
        cairo_stroke(cr);
    }
}

}  // namespace tenfold::art
