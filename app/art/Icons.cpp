/*
 * Draws small symbols as cairo paths in a square of side s, with coordinates written as fractions
 * of s so that one description serves every size. paintIcon centres the square in the picture,
 * adds a tile if the recipe has one, and hands the shape name to paintSymbol, which settles two
 * colours and calls the matching helper. The helpers rely on an empty path at the start: each
 * fill, stroke or shadeAndOutline uses up the path before the next part is built. Later parts
 * cover earlier ones, so the order of the calls matters.
 */
#include <cmath>

#include "art/Painters.h"

namespace tenfold::art {
namespace {

// Returns a copy, not a reference, because the fallback is often a temporary. Lists shorter than
// the index are fine, so a recipe may name no colours at all.
Rgba pick(const std::vector<Rgba>& c, std::size_t i, const Rgba& fallback) {
    return i < c.size() ? c[i] : fallback;
}

// Strokes the current path and uses it up. The round caps reach half the line width beyond the
// ends of open lines. Caps, joins and width stay set on the context until paintSymbol restores it.
void outline(cairo_t* cr, const Rgba& c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Everything is measured from the origin, so a smaller s both shrinks the coin and moves it
// towards the top left. The white spot lies close to the light point given to shadeAndOutline, so
// both suggest the same light; keep them together.
void coin(cairo_t* cr, double s, const Rgba& c, const Rgba& mark) {
    cairo_arc(cr, s * 0.5, s * 0.5, s * 0.44, 0, 2 * M_PI);
    shadeAndOutline(cr, c, s * 0.35, s * 0.3, s * 0.6, s * 0.05);
    cairo_arc(cr, s * 0.5, s * 0.5, s * 0.32, 0, 2 * M_PI);
    outline(cr, c.darker(0.3), s * 0.04);
    star(cr, s * 0.5, s * 0.52, s * 0.2, s * 0.09, 5);
    setColor(cr, mark);
    cairo_fill(cr);
    cairo_arc(cr, s * 0.36, s * 0.3, s * 0.07, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1, 0.7});
    cairo_fill(cr);
}

void gem(cairo_t* cr, double s, const Rgba& c) {
    const double pts[][2] = {{0.5, 0.08}, {0.88, 0.38}, {0.5, 0.94}, {0.12, 0.38}};
    cairo_move_to(cr, pts[0][0] * s, pts[0][1] * s);
    // The loop visits the starting point again, which adds a segment of no length and does not
    // change the shape.
    for (auto& p : pts) cairo_line_to(cr, p[0] * s, p[1] * s);
    cairo_close_path(cr);
    shadeAndOutline(cr, c, s * 0.4, s * 0.3, s * 0.7, s * 0.05);
    cairo_move_to(cr, 0.12 * s, 0.38 * s);
    cairo_line_to(cr, 0.88 * s, 0.38 * s);
    // The second part of the path is a narrow kite from the top to the bottom point. Together with
    // the horizontal line it forms the facets, all drawn by one stroke.
    cairo_move_to(cr, 0.5 * s, 0.08 * s);
    cairo_line_to(cr, 0.35 * s, 0.38 * s);
    cairo_line_to(cr, 0.5 * s, 0.94 * s);
    cairo_line_to(cr, 0.65 * s, 0.38 * s);
    cairo_close_path(cr);
    outline(cr, c.lighter(0.5).withAlpha(0.7), s * 0.025);
}

// Both the outer flame and the inner tongue end at the point where they began, so their outlines
// meet without a closing line. The inner one is filled flat, with no outline of its own.
void flame(cairo_t* cr, double s, const Rgba& c, const Rgba& inner) {
    cairo_move_to(cr, s * 0.5, s * 0.05);
    cairo_curve_to(cr, s * 0.95, s * 0.45, s * 0.85, s * 0.95, s * 0.5, s * 0.95);
    cairo_curve_to(cr, s * 0.15, s * 0.95, s * 0.05, s * 0.5, s * 0.35, s * 0.3);
    cairo_curve_to(cr, s * 0.38, s * 0.45, s * 0.45, s * 0.45, s * 0.5, s * 0.05);
    shadeAndOutline(cr, c, s * 0.45, s * 0.35, s * 0.7, s * 0.05);
    cairo_move_to(cr, s * 0.5, s * 0.42);
    cairo_curve_to(cr, s * 0.72, s * 0.62, s * 0.68, s * 0.88, s * 0.5, s * 0.88);
    cairo_curve_to(cr, s * 0.32, s * 0.88, s * 0.28, s * 0.65, s * 0.5, s * 0.42);
    setColor(cr, inner);
    cairo_fill(cr);
}

// Sixteen arcs of 22.5 degrees alternate between the tooth radius and the gap radius: i = 0 covers
// 0 to 22.5 degrees at 0.45 s, i = 1 covers 22.5 to 45 degrees at 0.34 s. cairo_arc links each arc
// to the last with a straight line, and those lines are the flanks of the teeth.
void gear(cairo_t* cr, double s, const Rgba& c) {
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
        const double r = (i % 2 == 0) ? s * 0.45 : s * 0.34;
        cairo_arc(cr, s * 0.5, s * 0.5, r, a0, a1);
    }
    cairo_close_path(cr);
    // Without a new sub-path a line would run from the rim to the hole.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, s * 0.5, s * 0.5, s * 0.14, 2 * M_PI, 0);
    // Points in the hub lie inside two outlines, so the even-odd rule leaves them unfilled and the
    // background shows through. The rule is context state, hence the reset after painting.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    shadeAndOutline(cr, c, s * 0.35, s * 0.3, s * 0.7, s * 0.05);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void skull(cairo_t* cr, double s, const Rgba& c) {
    // Angles grow clockwise because y points down. The arc runs from 153 to 387 degrees, over the
    // top of the head, and the lines that follow narrow it to the jaw.
    cairo_arc(cr, s * 0.5, s * 0.42, s * 0.34, M_PI * 0.85, M_PI * 2.15);
    cairo_line_to(cr, s * 0.68, s * 0.9);
    cairo_line_to(cr, s * 0.32, s * 0.9);
    cairo_close_path(cr);
    shadeAndOutline(cr, c, s * 0.4, s * 0.3, s * 0.6, s * 0.05);
    setColor(cr, c.darker(0.8));
    cairo_arc(cr, s * 0.37, s * 0.48, s * 0.09, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, s * 0.63, s * 0.48, s * 0.09, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, s * 0.5, s * 0.58);
    cairo_line_to(cr, s * 0.45, s * 0.68);
    cairo_line_to(cr, s * 0.55, s * 0.68);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The sword is built upright around the origin, then turned by 45 degrees about the centre of the
// square. The tip at (0, -0.45 s) therefore lands near (0.82 s, 0.18 s), at the top right. The
// light points are given in the turned coordinates too. The save and restore pair keeps the turn
// from affecting later drawing.
void sword(cairo_t* cr, double s, const Rgba& blade, const Rgba& hilt) {
    cairo_save(cr);
    cairo_translate(cr, s * 0.5, s * 0.5);
    cairo_rotate(cr, M_PI / 4);
    cairo_move_to(cr, -s * 0.07, s * 0.12);
    cairo_line_to(cr, -s * 0.07, -s * 0.32);
    cairo_line_to(cr, 0, -s * 0.45);
    cairo_line_to(cr, s * 0.07, -s * 0.32);
    cairo_line_to(cr, s * 0.07, s * 0.12);
    cairo_close_path(cr);
    shadeAndOutline(cr, blade, -s * 0.05, -s * 0.2, s * 0.5, s * 0.04);
    cairo_rectangle(cr, -s * 0.2, s * 0.12, s * 0.4, s * 0.07);
    shadeAndOutline(cr, hilt, 0, s * 0.12, s * 0.3, s * 0.035);
    cairo_rectangle(cr, -s * 0.045, s * 0.19, s * 0.09, s * 0.2);
    shadeAndOutline(cr, hilt.darker(0.3), 0, s * 0.2, s * 0.2, s * 0.03);
    cairo_restore(cr);
}

// The seven corners go once round the outline, so their order must be kept or the edges would
// cross.
void bolt(cairo_t* cr, double s, const Rgba& c) {
    const double p[][2] = {{0.58, 0.04}, {0.2, 0.55}, {0.46, 0.55}, {0.38, 0.96},
                           {0.8, 0.4},   {0.54, 0.4}, {0.68, 0.04}};
    cairo_move_to(cr, p[0][0] * s, p[0][1] * s);
    for (auto& q : p) cairo_line_to(cr, q[0] * s, q[1] * s);
    cairo_close_path(cr);
    shadeAndOutline(cr, c, s * 0.4, s * 0.3, s * 0.7, s * 0.05);
}

// The outline starts at the top centre, runs down the right side to the tip and returns up the
// left. The right and left halves mirror each other about 0.5 s, so a change to one needs the same
// change in the other.
void shield(cairo_t* cr, double s, const Rgba& c, const Rgba& mark) {
    cairo_move_to(cr, s * 0.5, s * 0.06);
    cairo_curve_to(cr, s * 0.65, s * 0.14, s * 0.8, s * 0.16, s * 0.9, s * 0.16);
    cairo_curve_to(cr, s * 0.9, s * 0.6, s * 0.75, s * 0.82, s * 0.5, s * 0.95);
    cairo_curve_to(cr, s * 0.25, s * 0.82, s * 0.1, s * 0.6, s * 0.1, s * 0.16);
    cairo_curve_to(cr, s * 0.2, s * 0.16, s * 0.35, s * 0.14, s * 0.5, s * 0.06);
    shadeAndOutline(cr, c, s * 0.35, s * 0.25, s * 0.8, s * 0.05);
    star(cr, s * 0.5, s * 0.48, s * 0.18, s * 0.08, 5);
    setColor(cr, mark);
    cairo_fill(cr);
}

void clock(cairo_t* cr, double s, const Rgba& c, const Rgba& hands) {
    cairo_arc(cr, s * 0.5, s * 0.5, s * 0.42, 0, 2 * M_PI);
    shadeAndOutline(cr, c, s * 0.35, s * 0.3, s * 0.6, s * 0.05);
    // Each hand starts with its own move to the centre, so one stroke draws both. The upright hand
    // is 0.3 s long, the other about 0.24 s.
    cairo_move_to(cr, s * 0.5, s * 0.5);
    cairo_line_to(cr, s * 0.5, s * 0.2);
    cairo_move_to(cr, s * 0.5, s * 0.5);
    cairo_line_to(cr, s * 0.72, s * 0.6);
    outline(cr, hands, s * 0.07);
}

void scroll(cairo_t* cr, double s, const Rgba& c) {
    roundedRect(cr, s * 0.18, s * 0.14, s * 0.64, s * 0.72, s * 0.06);
    shadeAndOutline(cr, c, s * 0.3, s * 0.2, s * 0.8, s * 0.045);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, s * 0.3, s * (0.3 + i * 0.13));
        // The last line stops at 0.55 s to leave room for the red seal, whose left edge is at 0.7
        // - 0.09 = 0.61 s.
        cairo_line_to(cr, s * (i == 3 ? 0.55 : 0.7), s * (0.3 + i * 0.13));
    }
    outline(cr, c.darker(0.6), s * 0.04);
    cairo_arc(cr, s * 0.7, s * 0.76, s * 0.09, 0, 2 * M_PI);
    setColor(cr, Rgba::hex("#D0342C"));
    cairo_fill(cr);
}

void bag(cairo_t* cr, double s, const Rgba& c, const Rgba& mark) {
    cairo_move_to(cr, s * 0.38, s * 0.22);
    cairo_curve_to(cr, s * 0.05, s * 0.5, s * 0.1, s * 0.92, s * 0.5, s * 0.92);
    cairo_curve_to(cr, s * 0.9, s * 0.92, s * 0.95, s * 0.5, s * 0.62, s * 0.22);
    cairo_close_path(cr);
    shadeAndOutline(cr, c, s * 0.4, s * 0.4, s * 0.7, s * 0.05);
    // The neck comes after the body so that its outline covers the flat top edge of the sack.
    cairo_move_to(cr, s * 0.36, s * 0.22);
    cairo_line_to(cr, s * 0.3, s * 0.08);
    cairo_line_to(cr, s * 0.7, s * 0.08);
    cairo_line_to(cr, s * 0.64, s * 0.22);
    cairo_close_path(cr);
    shadeAndOutline(cr, c.darker(0.15), s * 0.4, s * 0.1, s * 0.4, s * 0.04);
    coin(cr, s * 0.38, mark, mark.lighter(0.5));
}

// The top edge zigzags between 0.2 s and 0.1 s to suggest folds. The bottom edge repeats it 0.7 s
// lower, so the sheet has the same height at each fold.
void map(cairo_t* cr, double s, const Rgba& c) {
    cairo_move_to(cr, s * 0.08, s * 0.2);
    cairo_line_to(cr, s * 0.36, s * 0.1);
    cairo_line_to(cr, s * 0.64, s * 0.2);
    cairo_line_to(cr, s * 0.92, s * 0.1);
    cairo_line_to(cr, s * 0.92, s * 0.8);
    cairo_line_to(cr, s * 0.64, s * 0.9);
    cairo_line_to(cr, s * 0.36, s * 0.8);
    cairo_line_to(cr, s * 0.08, s * 0.9);
    cairo_close_path(cr);
    shadeAndOutline(cr, c, s * 0.3, s * 0.3, s * 0.8, s * 0.045);
    cairo_move_to(cr, s * 0.2, s * 0.7);
    cairo_curve_to(cr, s * 0.4, s * 0.4, s * 0.5, s * 0.75, s * 0.72, s * 0.38);
    // The round caps set by outline add half the line width to both ends of a dash, so 0.06 s
    // shows as 0.10 s and the gap shrinks from 0.05 s to 0.01 s.
    const double dash[] = {s * 0.06, s * 0.05};
    cairo_set_dash(cr, dash, 2, 0);
    outline(cr, Rgba::hex("#A33A2A"), s * 0.04);
    // Dashing stays on until it is switched off, and the cross that marks the end of the route
    // needs solid lines.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_move_to(cr, s * 0.66, s * 0.3);
    cairo_line_to(cr, s * 0.78, s * 0.44);
    cairo_move_to(cr, s * 0.78, s * 0.3);
    cairo_line_to(cr, s * 0.66, s * 0.44);
    outline(cr, Rgba::hex("#C0281E"), s * 0.05);
}

// The plume is painted first so that the dome, whose top is at 0.52 - 0.34 = 0.18 s, hides its
// lower end. The helmet outline then steps inwards between 0.38 s and 0.62 s to leave the face
// open below 0.6 s.
void helmet(cairo_t* cr, double s, const Rgba& c, const Rgba& plume) {
    cairo_move_to(cr, s * 0.5, s * 0.04);
    cairo_curve_to(cr, s * 0.7, s * 0.05, s * 0.8, s * 0.2, s * 0.62, s * 0.22);
    cairo_close_path(cr);
    shadeAndOutline(cr, plume, s * 0.5, s * 0.1, s * 0.3, s * 0.03);
    cairo_arc(cr, s * 0.5, s * 0.52, s * 0.34, M_PI, 2 * M_PI);
    cairo_line_to(cr, s * 0.84, s * 0.88);
    cairo_line_to(cr, s * 0.62, s * 0.88);
    cairo_line_to(cr, s * 0.62, s * 0.6);
    cairo_line_to(cr, s * 0.38, s * 0.6);
    cairo_line_to(cr, s * 0.38, s * 0.88);
    cairo_line_to(cr, s * 0.16, s * 0.88);
    cairo_close_path(cr);
    shadeAndOutline(cr, c, s * 0.38, s * 0.3, s * 0.7, s * 0.05);
    cairo_rectangle(cr, s * 0.47, s * 0.18, s * 0.06, s * 0.42);
    setColor(cr, c.darker(0.3));
    cairo_fill(cr);
}

// The chain is an open arc of 216 degrees over the top, so it is stroked and not filled. Pendant
// and stone share one centre, and the larger disc has to come first.
void amulet(cairo_t* cr, double s, const Rgba& c, const Rgba& stone) {
    cairo_arc(cr, s * 0.5, s * 0.28, s * 0.3, M_PI * 0.9, M_PI * 2.1);
    outline(cr, c.darker(0.2), s * 0.05);
    cairo_arc(cr, s * 0.5, s * 0.62, s * 0.28, 0, 2 * M_PI);
    shadeAndOutline(cr, c, s * 0.4, s * 0.5, s * 0.4, s * 0.05);
    cairo_arc(cr, s * 0.5, s * 0.62, s * 0.15, 0, 2 * M_PI);
    shadeAndOutline(cr, stone, s * 0.45, s * 0.55, s * 0.2, s * 0.03);
}

void fist(cairo_t* cr, double s, const Rgba& c) {
    roundedRect(cr, s * 0.18, s * 0.3, s * 0.64, s * 0.5, s * 0.16);
    shadeAndOutline(cr, c, s * 0.35, s * 0.35, s * 0.6, s * 0.05);
    // Grooves at 0.34, 0.50 and 0.66 s split the block, 0.64 s wide from 0.18 s, into four fingers
    // of 0.16 s each.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, s * (0.18 + i * 0.16), s * 0.32);
        cairo_line_to(cr, s * (0.18 + i * 0.16), s * 0.5);
    }
    outline(cr, c.darker(0.5), s * 0.035);
    roundedRect(cr, s * 0.3, s * 0.72, s * 0.4, s * 0.22, s * 0.05);
    shadeAndOutline(cr, c.darker(0.2), s * 0.4, s * 0.75, s * 0.3, s * 0.04);
    star(cr, s * 0.2, s * 0.2, s * 0.13, s * 0.05, 4);
    setColor(cr, {1, 1, 0.7, 1});
    cairo_fill(cr);
}

void chest(cairo_t* cr, double s, const Rgba& c, const Rgba& metal) {
    roundedRect(cr, s * 0.1, s * 0.4, s * 0.8, s * 0.48, s * 0.05);
    shadeAndOutline(cr, c, s * 0.3, s * 0.45, s * 0.7, s * 0.05);
    // The lid starts 0.02 s below the top of the box, so no gap shows between them. With both
    // control points at 0.12 s the curve peaks at 0.42 - 0.75 * 0.30 = 0.195 s.
    cairo_move_to(cr, s * 0.1, s * 0.42);
    cairo_curve_to(cr, s * 0.1, s * 0.12, s * 0.9, s * 0.12, s * 0.9, s * 0.42);
    cairo_close_path(cr);
    shadeAndOutline(cr, c.lighter(0.1), s * 0.35, s * 0.2, s * 0.6, s * 0.05);
    // The lock spans the seam between lid and box, so it must be painted after both.
    roundedRect(cr, s * 0.42, s * 0.36, s * 0.16, s * 0.2, s * 0.03);
    shadeAndOutline(cr, metal, s * 0.45, s * 0.38, s * 0.15, s * 0.03);
}

void droplet(cairo_t* cr, double s, const Rgba& c) {
    cairo_move_to(cr, s * 0.5, s * 0.06);
    cairo_curve_to(cr, s * 0.6, s * 0.3, s * 0.85, s * 0.5, s * 0.85, s * 0.64);
    // The arc starts at 0.5 + 0.35 = 0.85 s, exactly where the right curve ends, and its lower
    // half leads to the start of the left curve. Changing the radius or centre means moving both
    // curves as well.
    cairo_arc(cr, s * 0.5, s * 0.64, s * 0.35, 0, M_PI);
    cairo_curve_to(cr, s * 0.15, s * 0.5, s * 0.4, s * 0.3, s * 0.5, s * 0.06);
    shadeAndOutline(cr, c, s * 0.4, s * 0.5, s * 0.6, s * 0.05);
    cairo_arc(cr, s * 0.38, s * 0.62, s * 0.08, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1, 0.6});
    cairo_fill(cr);
}

void rock(cairo_t* cr, double s, const Rgba& c, const Rgba& crystal) {
    const double p[][2] = {{0.12, 0.8}, {0.2, 0.45}, {0.45, 0.3}, {0.75, 0.38},
                           {0.9, 0.7},  {0.7, 0.9},  {0.3, 0.9}};
    cairo_move_to(cr, p[0][0] * s, p[0][1] * s);
    for (auto& q : p) cairo_line_to(cr, q[0] * s, q[1] * s);
    cairo_close_path(cr);
    shadeAndOutline(cr, c, s * 0.35, s * 0.4, s * 0.7, s * 0.05);
    const double cr1[][2] = {{0.4, 0.55}, {0.48, 0.12}, {0.58, 0.55}};
    const double cr2[][2] = {{0.56, 0.6}, {0.72, 0.3}, {0.74, 0.62}};
    // The arrays decay to pointers here and lose their length, so the inner loop counts on exactly
    // three points in each crystal. The bases lie within the rock and the tips rise above it.
    for (auto* shape : {cr1, cr2}) {
        cairo_move_to(cr, shape[0][0] * s, shape[0][1] * s);
        for (int i = 1; i < 3; ++i) cairo_line_to(cr, shape[i][0] * s, shape[i][1] * s);
        cairo_close_path(cr);
        shadeAndOutline(cr, crystal, s * 0.5, s * 0.2, s * 0.4, s * 0.035);
    }
}

void orb(cairo_t* cr, double s, const Rgba& c, const Rgba& glow) {
    cairo_pattern_t* g = cairo_pattern_create_radial(s * 0.5, s * 0.5, 0, s * 0.5, s * 0.5, s * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, glow.r, glow.g, glow.b, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, glow.r, glow.g, glow.b, 0);
    cairo_set_source(cr, g);
    // cairo_paint covers the whole clip area, not just the square. Nothing shows beyond the halo,
    // because the gradient carries on with its last stop, which has alpha 0.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, s * 0.5, s * 0.5, s * 0.32, 0, 2 * M_PI);
    shadeAndOutline(cr, c, s * 0.4, s * 0.38, s * 0.45, s * 0.04);
    cairo_arc(cr, s * 0.4, s * 0.38, s * 0.08, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1, 0.75});
    cairo_fill(cr);
}

void hand(cairo_t* cr, double s, const Rgba& c, const Rgba& mark) {
    // The coin goes first so that the palm, whose upper edge rises to about 0.69 s, covers its
    // lower part and seems to hold it.
    coin(cr, s, mark, mark.lighter(0.4));
    cairo_move_to(cr, s * 0.1, s * 0.95);
    cairo_curve_to(cr, s * 0.2, s * 0.6, s * 0.8, s * 0.6, s * 0.9, s * 0.95);
    cairo_close_path(cr);
    shadeAndOutline(cr, c, s * 0.4, s * 0.7, s * 0.5, s * 0.04);
}

void crosshair(cairo_t* cr, double s, const Rgba& c) {
    // The same ring is stroked twice, dark at 0.13 s and then in colour at 0.07 s, which leaves a
    // dark rim of 0.03 s on either side. The arc is built again because the first stroke used up
    // the path.
    cairo_arc(cr, s * 0.5, s * 0.5, s * 0.34, 0, 2 * M_PI);
    outline(cr, c.darker(0.5), s * 0.13);
    cairo_arc(cr, s * 0.5, s * 0.5, s * 0.34, 0, 2 * M_PI);
    outline(cr, c, s * 0.07);
    // The four ticks point right, down, left and up, and cross the ring from radius 0.12 s to 0.46
    // s.
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        cairo_move_to(cr, s * 0.5 + std::cos(a) * s * 0.12, s * 0.5 + std::sin(a) * s * 0.12);
        cairo_line_to(cr, s * 0.5 + std::cos(a) * s * 0.46, s * 0.5 + std::sin(a) * s * 0.46);
    }
    outline(cr, c, s * 0.07);
    cairo_arc(cr, s * 0.5, s * 0.5, s * 0.06, 0, 2 * M_PI);
    setColor(cr, Rgba::hex("#FF4040"));
    cairo_fill(cr);
}

// A soft halo behind the enemy while a skill runs.
void glow(cairo_t* cr, double s, const Rgba& c) {
    // The halo is clear in the middle and strongest in a ring. Stops are measured between the two
    // radii, so 0.75 lies at 0.05 + 0.75 * 0.45 = 0.3875 s from the centre. The alpha of the
    // colour itself is not used.
    cairo_pattern_t* p = cairo_pattern_create_radial(s * 0.5, s * 0.5, s * 0.05, s * 0.5, s * 0.5, s * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 0.75, c.r, c.g, c.b, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// A ray of light falling from above onto the enemy.
void beam(cairo_t* cr, double s, const Rgba& c) {
    // The gradient is as wide as the foot of the beam, so the sides fade out fully only at the
    // bottom. At the top the beam is cut at 0.38 s, where the alpha is still 0.85 * 0.6 = 0.51.
    cairo_pattern_t* p = cairo_pattern_create_linear(s * 0.2, 0, s * 0.8, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.0);
    cairo_move_to(cr, s * 0.38, 0);
    cairo_line_to(cr, s * 0.62, 0);
    cairo_line_to(cr, s * 0.8, s);
    cairo_line_to(cr, s * 0.2, s);
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    glow(cr, s, c);
}

}  // namespace

void paintSymbol(cairo_t* cr, double s, const std::string& shape, const std::vector<Rgba>& c) {
    // The second colour defaults to a lighter form of the first, so one colour in the recipe is
    // enough for a matching pair. Colours after the second are ignored.
    const Rgba a = pick(c, 0, Rgba::hex("#FFD54A")), b = pick(c, 1, a.lighter(0.5));
    // The helpers change line caps, joins, widths, sources and dashes. Saving here and restoring
    // at the end keeps those settings from reaching the caller.
    cairo_save(cr);
    if (shape == "coin")
        coin(cr, s, a, b);
    else if (shape == "gem")
        gem(cr, s, a);
    else if (shape == "flame")
        flame(cr, s, a, b);
    else if (shape == "gear")
        gear(cr, s, a);
    else if (shape == "skull")
        skull(cr, s, a);
    else if (shape == "sword")
        sword(cr, s, a, b);
    else if (shape == "bolt")
        bolt(cr, s, a);
    else if (shape == "shield")
        shield(cr, s, a, b);
    else if (shape == "clock")
        clock(cr, s, a, b);
    else if (shape == "scroll")
        scroll(cr, s, a);
    else if (shape == "bag")
        bag(cr, s, a, b);
    else if (shape == "map")
        map(cr, s, a);
    else if (shape == "helmet")
        helmet(cr, s, a, b);
    else if (shape == "amulet")
        amulet(cr, s, a, b);
    else if (shape == "fist")
        fist(cr, s, a);
    else if (shape == "chest")
        chest(cr, s, a, b);
    else if (shape == "droplet")
        droplet(cr, s, a);
    else if (shape == "rock")
        rock(cr, s, a, b);
    else if (shape == "orb")
        orb(cr, s, a, b);
    else if (shape == "hand")
        hand(cr, s, a, b);
    else if (shape == "crosshair")
        crosshair(cr, s, a);
    else if (shape == "glow")
        glow(cr, s, a);
    else if (shape == "beam")
        beam(cr, s, a);
    else {
        // Any name not matched above ends here, and so does "star", which paintIcon uses as its
        // default shape. A misspelt shape therefore shows as a star and raises no error.
        star(cr, s * 0.5, s * 0.52, s * 0.45, s * 0.2, 5);
        shadeAndOutline(cr, a, s * 0.4, s * 0.35, s * 0.6, s * 0.05);
    }
    cairo_restore(cr);
}

void paintIcon(cairo_t* cr, int w, int h, const Recipe& r) {
    const double s = std::min(w, h);
    // Centres the square in the longer direction: 100 x 60 gives s = 60 and a shift of 20 to the
    // right. The shift stays on the context after the call.
    cairo_translate(cr, (w - s) / 2, (h - s) / 2);
    if (r.has("tile")) {  // skills and tabs sit on a rounded, glossy tile
        const auto tile = r.colors("tile", {"#3A4B7A", "#1C2545"});
        roundedRect(cr, s * 0.03, s * 0.03, s * 0.94, s * 0.94, s * 0.2);
        // The path is kept for the border stroke that follows. That stroke reaches 0.025 s
        // outwards from the inset of 0.03 s, so it stays within the square.
        fillVertical(cr, 0, s, tile[0], tile.back(), true);
        setColor(cr, tile.back().darker(0.6));
        cairo_set_line_width(cr, s * 0.05);
        cairo_stroke(cr);
        roundedRect(cr, s * 0.1, s * 0.08, s * 0.8, s * 0.36, s * 0.15);
        setColor(cr, {1, 1, 1, 0.12});
        cairo_fill(cr);
        // The symbol gets 0.68 s with a margin of 0.16 s on every side, which adds up to the full
        // tile.
        cairo_translate(cr, s * 0.16, s * 0.16);
        paintSymbol(cr, s * 0.68, r.text("shape", "star"), r.colors("colors", {}));
    } else
        paintSymbol(cr, s, r.text("shape", "star"), r.colors("colors", {}));
}

}  // namespace tenfold::art
