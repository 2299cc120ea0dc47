/*
 * Paints a landscape from back to front: sky, stars, sun or moon, clouds, three ridges, trees,
 * ground, lit patch, tufts and a vignette. Each step covers part of the one before, so the order
 * is part of the picture. Positions and sizes are shares of the width or height. One random
 * generator, seeded by the recipe, runs through all the steps: a draw added, removed or moved
 * shifts every random value after it.
 */
#include <algorithm>
#include <cmath>

#include "art/Painters.h"

namespace tenfold::art {
namespace {

// A ridge line across the width: a sum of seeded sines, y in pixels.
double ridge(double x, double w, double base, double amp, PaintRandom& seedSource, const double* phases,
             int n) {
    // The first wave runs once across the width, the fifth 6.4 times at about a quarter of the
    // height. With five waves the sum stays within 2.5, so the line keeps within 2.5 amp of base.
    double y = 0;
    for (int i = 0; i < n; ++i) y += std::sin(x / w * (2.0 + i * 2.7) * M_PI + phases[i]) / (1.0 + i * 0.8);
    (void)seedSource;
    // y grows downwards, so a positive sum lifts the ridge.
    return base - amp * y;
}

void paintRidge(cairo_t* cr, int w, int h, double base, double amp, const Rgba& top, const Rgba& bottom,
                PaintRandom& rnd, bool jagged) {
    double phases[5];
    for (double& p : phases) p = rnd.range(0, 2 * M_PI);
    cairo_move_to(cr, 0, h);
    // Few, long segments leave visible corners for rock; 90 short ones pass for a smooth hill. A
    // jagged ridge also takes 29 more random numbers, one for each point.
    const int steps = jagged ? 28 : 90;
    for (int i = 0; i <= steps; ++i) {
        const double x = w * double(i) / steps;
        double y = ridge(x, w, base, amp, rnd, phases, 5);
        if (jagged) y += rnd.range(-amp * 0.25, amp * 0.25);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    // The colour span follows the ridge, not the window: the far one at h = 1000 has base 520 and
    // amp 70, so it runs from 408 to 695.
    fillVertical(cr, base - amp * 1.6, base + amp * 2.5, top, bottom);
}

}  // namespace

void paintBackground(cairo_t* cr, int w, int h, const Recipe& r) {
    PaintRandom rnd(r.seed("seed", 1));
    const auto sky = r.colors("sky", {"#3C8CE0", "#8FCBFF", "#E8F6FF"});
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h * 0.72);
    // Spreads the colours evenly, three of them at 0, 0.5 and 1. A single colour goes to 0, as the
    // division would be 0 / 0.
    for (std::size_t i = 0; i < sky.size(); ++i)
        cairo_pattern_add_color_stop_rgb(g, sky.size() == 1 ? 0 : double(i) / (sky.size() - 1), sky[i].r,
                                         sky[i].g, sky[i].b);
    cairo_set_source(cr, g);
    // An opaque ground covers everything below its top edge: the sky stops just under it.
    const auto ground = r.colors("ground", {"#6BAA4A", "#2F5424"});
    const bool groundOpaque =
        std::all_of(ground.begin(), ground.end(), [](const Rgba& c) { return c.a >= 1; });
    // A translucent ground lets the sky show through, so the sky then has to reach the bottom.
    cairo_rectangle(cr, 0, 0, w, groundOpaque ? std::ceil(h * 0.69) + 1 : h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    if (r.flag("stars", false))
        for (int i = 0; i < 140; ++i) {
            // Star sizes are 0.4 to 1.6 pixels at a width of 540 and grow with the width.
            const double x = rnd.range(0, w), y = rnd.range(0, h * 0.55), s = rnd.range(0.4, 1.6) * w / 540.0;
            cairo_arc(cr, x, y, s, 0, 2 * M_PI);
            setColor(cr, {1, 1, 0.95, rnd.range(0.3, 0.95)});
            cairo_fill(cr);
        }

    const auto sunAt = r.numbers("sunAt", 2, {0.75, 0.22});
    const Rgba sun = r.color("sun", "#FFF4C0");
    // The radius is a share of the width alone, so the disc stays round: by default 43.2 pixels at
    // 540 wide, with a glow reaching out to 216.
    const double sx = sunAt[0] * w, sy = sunAt[1] * h, sr = r.number("sunSize", 0.08) * w;
    cairo_pattern_t* glow = cairo_pattern_create_radial(sx, sy, sr * 0.5, sx, sy, sr * 5);
    cairo_pattern_add_color_stop_rgba(glow, 0, sun.r, sun.g, sun.b, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, sun.r, sun.g, sun.b, 0);
    cairo_set_source(cr, glow);
    // Beyond its outer circle the glow is clear: only the square around it is painted.
    cairo_rectangle(cr, sx - sr * 5 - 1, sy - sr * 5 - 1, sr * 10 + 2, sr * 10 + 2);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_arc(cr, sx, sy, sr, 0, 2 * M_PI);
    setColor(cr, sun);
    cairo_fill(cr);
    if (r.flag("moon", false)) {  // a crescent: bite out of the disc with the sky colour
        cairo_arc(cr, sx + sr * 0.45, sy - sr * 0.25, sr * 0.9, 0, 2 * M_PI);
        // Mixes the first and last sky colours by how far down the gradient the disc sits: 0.22 /
        // 0.72 = 0.31 at the default height.
        setColor(cr, sky[0].mix(sky.back(), sy / (h * 0.72)));
        cairo_fill(cr);
    }

    const Rgba cloud = r.color("cloud", "#FFFFFF");
    const int clouds = r.count("clouds", 5);
    for (int i = 0; i < clouds; ++i) {
        const double cx = rnd.range(-0.1, 1.1) * w, cy = rnd.range(0.14, 0.42) * h,
                     cw = rnd.range(0.12, 0.24) * w;
        // Six faint puffs overlap into one cloud. Where two meet, a cover of 0.22 each adds up to
        // 0.39, so the middle looks denser than the rim.
        for (int k = 0; k < 6; ++k) {
            cairo_save(cr);
            cairo_translate(cr, cx + rnd.range(-0.5, 0.5) * cw, cy + rnd.range(-0.12, 0.1) * cw);
            cairo_scale(cr, 1.0, 0.55);
            cairo_arc(cr, 0, 0, rnd.range(0.3, 0.55) * cw, 0, 2 * M_PI);
            // The path outlives the restore, so the flattened circle is kept while the scale and
            // shift are dropped.
            cairo_restore(cr);
            setColor(cr, cloud.withAlpha(cloud.a * 0.22));
            cairo_fill(cr);
        }
    }

    const auto far = r.colors("far", {"#7E9CC8", "#A9C2E0"});
    const auto mid = r.colors("mid", {"#5A7FA8", "#7FA0C0"});
    const auto near = r.colors("near", {"#4E8A4C", "#3B6B3A"});
    // Nearer ridges sit lower and are flatter, and each is filled down to the bottom edge, so it
    // hides the foot of the one behind.
    paintRidge(cr, w, h, h * 0.52, h * 0.07, far[0], far.back(), rnd, true);
    paintRidge(cr, w, h, h * 0.60, h * 0.045, mid[0], mid.back(), rnd, true);
    paintRidge(cr, w, h, h * 0.68, h * 0.025, near[0], near.back(), rnd, false);

    // Trees or spires standing on the near hills.
    const Rgba tree = r.color("trees", "#2E5A2E");
    const std::string treeKind = r.text("treeKind", "pine");
    const int trees = r.count("treeCount", 14);
    for (int i = 0; i < trees; ++i) {
        // The ground painted later starts at 0.69 h and hides the foot of a tree rooted below
        // that.
        const double x = rnd.range(0, w), base = h * rnd.range(0.665, 0.70), th = h * rnd.range(0.04, 0.075);
        if (treeKind == "pine") {
            // Three triangles, each higher and narrower than the last, go into one path. The
            // single fill keeps a translucent colour even where they overlap.
            for (int k = 0; k < 3; ++k) {
                const double tw = th * (0.55 - k * 0.12), ty = base - th * k * 0.3;
                cairo_move_to(cr, x - tw / 2, ty);
                cairo_line_to(cr, x, ty - th * 0.55);
                cairo_line_to(cr, x + tw / 2, ty);
                cairo_close_path(cr);
            }
            setColor(cr, tree);
            cairo_fill(cr);
        } else if (treeKind == "cactus") {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, th * 0.16);
            cairo_move_to(cr, x, base);
            cairo_line_to(cr, x, base - th * 0.8);
            cairo_move_to(cr, x, base - th * 0.35);
            cairo_line_to(cr, x - th * 0.2, base - th * 0.45);
            cairo_line_to(cr, x - th * 0.2, base - th * 0.6);
            setColor(cr, tree);
            cairo_stroke(cr);
        } else {  // rocks and spires
            cairo_move_to(cr, x - th * 0.2, base);
            cairo_line_to(cr, x - th * 0.05, base - th);
            cairo_line_to(cr, x + th * 0.12, base - th * 0.55);
            cairo_line_to(cr, x + th * 0.22, base);
            cairo_close_path(cr);
            setColor(cr, tree);
            cairo_fill(cr);
        }
    }

    // The ground and the lit patch where the enemy stands.
    cairo_rectangle(cr, 0, h * 0.69, w, h * 0.31);
    fillVertical(cr, h * 0.69, h, ground[0], ground.back());
    const Rgba patch = r.color("patch", "#D9C28A");
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.775);
    // A unit circle stretched to an ellipse; at 540 x 960 it reaches 226.8 pixels sideways and 48
    // up and down. The gradient has to be set as source while this scale is in force, or it would
    // not stretch along.
    cairo_scale(cr, w * 0.42, h * 0.05);
    cairo_pattern_t* pg = cairo_pattern_create_radial(0, 0, 0.1, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(pg, 0, patch.r, patch.g, patch.b, 0.75);
    cairo_pattern_add_color_stop_rgba(pg, 0.7, patch.r, patch.g, patch.b, 0.45);
    cairo_pattern_add_color_stop_rgba(pg, 1, patch.r, patch.g, patch.b, 0);
    cairo_set_source(cr, pg);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(pg);
    cairo_restore(cr);
    const Rgba tuft = r.color("tufts", "#8CCB5E");
    for (int i = 0; i < 60; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0.70, 0.98) * h, s = rnd.range(3, 8) * w / 540.0;
        // Keeps the middle of the patch free. The three numbers are drawn before the test, so a
        // skipped tuft does not shift the later ones.
        if (std::abs(x - w * 0.5) < w * 0.3 && std::abs(y - h * 0.775) < h * 0.04) continue;
        cairo_move_to(cr, x - s, y);
        cairo_line_to(cr, x - s * 0.4, y - s * 1.6);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + s * 0.5, y - s * 1.9);
        cairo_line_to(cr, x + s, y);
        cairo_close_path(cr);
        setColor(cr, tuft.withAlpha(0.8));
        cairo_fill(cr);
    }

    // A soft vignette keeps the eye in the middle.
    cairo_pattern_t* v = cairo_pattern_create_radial(w * 0.5, h * 0.5, h * 0.35, w * 0.5, h * 0.5, h * 0.75);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, r.number("vignette", 0.35));
    cairo_set_source(cr, v);
    // Inside its inner circle the vignette is clear: in bands of rows, the span that circle covers
    // in every row of the band is left out.
    const double cx = w * 0.5, cy = h * 0.5, inner = h * 0.35;
    constexpr int kBand = 8;
    for (int y0 = 0; y0 < h; y0 += kBand) {
        const int y1 = std::min(h, y0 + kBand);
        // The band's row farthest from the centre has the shortest chord, so a span clear there is
        // clear in the whole band. With 540 x 960 and rows 200 to 208, far is 280 and chord 184,
        // so columns 86 to 454 are left out.
        const double far = std::max(std::abs(y0 - cy), std::abs(y1 - cy));
        const double chord = far < inner ? std::floor(std::sqrt(inner * inner - far * far)) - 1 : 0;
        if (chord <= 0) {
            cairo_rectangle(cr, 0, y0, w, y1 - y0);
            continue;
        }
        const double left = std::max(0.0, std::ceil(cx - chord)),
                     right = std::min<double>(w, std::floor(cx + chord));
        if (left > 0) cairo_rectangle(cr, 0, y0, left, y1 - y0);
        if (right < w) cairo_rectangle(cr, right, y0, w - right, y1 - y0);
    }
    // The rectangles do not overlap and end on whole pixels, so one fill darkens nothing twice and
    // leaves no seams.
    cairo_fill(cr);
    cairo_pattern_destroy(v);
}

}  // namespace tenfold::art
