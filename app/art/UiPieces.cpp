/*
 * Paints one piece of the interface into a w by h area from recipe fields. Colours, corner radius
 * and line width are worked out once; then bar, close, ribbon, lock and panel each draw their own
 * outline and return. Any other shape name reaches the rounded box at the end, where the name only
 * adjusts shadow, height, gloss and inner line. A fill that passes true keeps its path, so the
 * border stroke follows the same outline.
 */
#include <cmath>

#include "art/Painters.h"

namespace tenfold::art {

void paintUiPiece(cairo_t* cr, int w, int h, const Recipe& r) {
    const std::string shape = r.text("shape", "button");
    const auto c = r.colors("colors", {"#4FA3FF", "#1F5FBF", "#0E2F66"});
    // A recipe may give one or two colours: a missing bottom is the top darkened by 0.3, a missing
    // border is the bottom darkened by 0.5. c[0] exists because colors() refuses an empty list.
    const Rgba top = c[0], bottom = c.size() > 1 ? c[1] : c[0].darker(0.3),
               border = c.size() > 2 ? c[2] : bottom.darker(0.5);
    const double s = std::min(w, h);
    const double radius = s * r.number("radius", 0.22);
    // With the default 0.05, s = 100 gives 5, while s = 20 would give 1 and is raised to 1.5.
    const double line = std::max(1.5, s * r.number("border", 0.05));

    if (shape == "bar") {  // full-width bars: gradient, a bright edge towards the content
        cairo_rectangle(cr, 0, 0, w, h);
        fillVertical(cr, 0, h, top, bottom);
        const bool edgeAtTop = r.flag("edgeTop", false);
        cairo_rectangle(cr, 0, edgeAtTop ? 0 : h - line, w, line);
        setColor(cr, border);
        cairo_fill(cr);
        return;
    }
    if (shape == "close") {
        cairo_arc(cr, w / 2.0, h / 2.0, s * 0.44, 0, 2 * M_PI);
        fillVertical(cr, 0, h, top, bottom, true);
        setColor(cr, border);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
        const double k = s * 0.18;
        cairo_move_to(cr, w / 2.0 - k, h / 2.0 - k);
        cairo_line_to(cr, w / 2.0 + k, h / 2.0 + k);
        cairo_move_to(cr, w / 2.0 + k, h / 2.0 - k);
        cairo_line_to(cr, w / 2.0 - k, h / 2.0 + k);
        setColor(cr, {1, 1, 1, 1});
        cairo_set_line_width(cr, s * 0.12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        return;
    }
    if (shape == "ribbon") {  // a banner with folded tails
        // Measured from the height, so a wide ribbon keeps the shape of its tails. For h = 100 the
        // left tail reaches in to 45 and the banner starts at 27, covering the tail's inner end;
        // the tails therefore have to be filled first.
        const double tail = h * 0.45;
        cairo_move_to(cr, 0, h * 0.25);
        cairo_line_to(cr, tail, h * 0.25);
        cairo_line_to(cr, tail, h * 0.95);
        cairo_line_to(cr, 0, h * 0.95);
        cairo_line_to(cr, tail * 0.45, h * 0.6);
        cairo_close_path(cr);
        cairo_move_to(cr, w, h * 0.25);
        cairo_line_to(cr, w - tail, h * 0.25);
        cairo_line_to(cr, w - tail, h * 0.95);
        cairo_line_to(cr, w, h * 0.95);
        cairo_line_to(cr, w - tail * 0.45, h * 0.6);
        cairo_close_path(cr);
        setColor(cr, bottom.darker(0.35));
        cairo_fill(cr);
        roundedRect(cr, tail * 0.6, h * 0.05, w - tail * 1.2, h * 0.8, h * 0.12);
        fillVertical(cr, 0, h, top, bottom, true);
        setColor(cr, border);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
        return;
    }
    if (shape == "lock") {  // a padlock: shackle above a body with a keyhole
        const double bw = s * 0.62, bhgt = s * 0.46, bx = (w - bw) / 2, by = h * 0.46;
        cairo_new_sub_path(cr);
        // The shackle stands on the body's top edge, and the body painted next closes it off.
        cairo_arc(cr, w / 2.0, by, bw * 0.32, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, s * 0.11);
        setColor(cr, border);
        cairo_stroke(cr);
        roundedRect(cr, bx, by, bw, bhgt, s * 0.08);
        fillVertical(cr, by, by + bhgt, top, bottom, true);
        setColor(cr, border);
        cairo_set_line_width(cr, std::max(1.0, s * 0.04));
        cairo_stroke(cr);
        cairo_arc(cr, w / 2.0, by + bhgt * 0.42, s * 0.06, 0, 2 * M_PI);
        setColor(cr, border);
        cairo_fill(cr);
        return;
    }
    if (shape == "panel") {  // rounded on top only: it rises from the bottom bar
        // At s = 460 the default radius would be about 101 and is cut to 28.
        const double rr = std::min(radius, 28.0 * s / 460);
        cairo_new_sub_path(cr);
        // cairo joins the two arcs with a straight top edge; the sides then run down to h and end
        // in square corners.
        cairo_arc(cr, rr + line, rr + line, rr, M_PI, 1.5 * M_PI);
        cairo_arc(cr, w - rr - line, rr + line, rr, 1.5 * M_PI, 2 * M_PI);
        cairo_line_to(cr, w - line, h);
        cairo_line_to(cr, line, h);
        cairo_close_path(cr);
        fillVertical(cr, 0, h, top, bottom, true);
        setColor(cr, border);
        cairo_set_line_width(cr, line * 1.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, line * 3, h * 0.0 + 64 * s / 460, w - line * 6, 2);
        setColor(cr, border.withAlpha(0.6));
        cairo_fill(cr);
        return;
    }
    // Rounded boxes: buttons, tabs, chips, windows, slots, rows.
    const double inset = line / 2 + (shape == "button" ? s * 0.04 : 0);
    if (shape == "button" || shape == "tab") {  // a drop shadow gives buttons their depth
        roundedRect(cr, inset, inset + s * 0.06, w - 2 * inset, h - 2 * inset - s * 0.02, radius);
        setColor(cr, {0, 0, 0, 0.35});
        cairo_fill(cr);
    }
    // A button gives up s * 0.06 of its height to let the shadow show. With w = h = 100 and a line
    // of 5, inset is 6.5: the body ends at 87.5 and the shadow at 97.5.
    const double bh = (shape == "button") ? h - 2 * inset - s * 0.06 : h - 2 * inset;
    roundedRect(cr, inset, inset, w - 2 * inset, bh, radius);
    fillVertical(cr, inset, inset + bh, top, bottom, true);
    setColor(cr, border);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    // The shape only sets the default; a recipe can switch the gloss on or off for any of these
    // boxes.
    if (r.flag("gloss", shape == "button" || shape == "tab")) {
        roundedRect(cr, inset + line * 1.5, inset + line, w - 2 * inset - line * 3, bh * 0.42, radius * 0.8);
        setColor(cr, {1, 1, 1, 0.2});
        cairo_fill(cr);
    }
    if (r.flag("innerLine", shape == "window" || shape == "slot")) {
        // Two line widths in on each side, which keeps this thin line clear of the border stroke.
        roundedRect(cr, inset + line * 2, inset + line * 2, w - 2 * inset - line * 4, bh - line * 4,
                    radius * 0.8);
        setColor(cr, border.lighter(0.35).withAlpha(0.55));
        cairo_set_line_width(cr, std::max(1.0, line * 0.4));
        cairo_stroke(cr);
    }
}

}  // namespace tenfold::art
