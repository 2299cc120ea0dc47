/*
 * Turns an enemy recipe into a model of layers and parts, paints it, and works out how each layer
 * moves. fromRecipe collects neighbouring parts of one group into a layer with a pivot.
 * paintEnemyLayer renders a layer at rest, while poseOf gives the matrix, alpha and flash for a
 * moment of a clip, so a layer can move without being painted again. paintEnemyIcon skips the
 * poses and paints the layers into one picture. Parts, pivots and pose matrices all use model
 * units, with y growing downwards.
 */
#include "art/EnemyModel.h"

#include <algorithm>
#include <cmath>

namespace tenfold::art {
namespace {

constexpr double kOutline = 3.0;  // model units
constexpr double kMargin = 0.35;  // share of the model size painted beyond its box on each side

double rad(double degrees) {
    return degrees * M_PI / 180.0;
}

struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e, y' = b x + d y + f
    // The order counts: a shift by 10 followed by a scale of 2 gives e = 20, the other way round
    // it stays 10.
    Affine then(const Affine& o) const {              // first this, then o
        return {o.a * a + o.c * b, o.b * a + o.d * b,       o.a * c + o.c * d,
                o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
    }
    // Scales, then turns, around (px, py), and then shifts by (tx, ty). A positive angle turns
    // clockwise on the screen, as y points down.
    static Affine about(double px, double py, double angle, double sx, double sy, double tx = 0,
                        double ty = 0) {
        const double cs = std::cos(angle), sn = std::sin(angle);
        // translate(-p), scale, rotate, translate(p + t)
        Affine m{cs * sx, sn * sx, -sn * sy, cs * sy, 0, 0};
        // Chosen so that the pivot lands on itself plus the shift: with px = 10, sx = 2 and no
        // angle or shift, e is -10, and x = 10 stays at 10 while 15 moves to 20.
        m.e = -(m.a * px + m.c * py) + px + tx;
        m.f = -(m.b * px + m.d * py) + py + ty;
        return m;
    }
};

// The shape decides what the fields mean. a is a centre or a starting point; b is a pair of radii
// (ellipse, eye), an end point (horn, limb) or a size (mouth, wing, crown). width and count change
// their sense too, as noted in the branches. An unknown shape, or a polygon of fewer than three
// points, paints nothing.
void paintPart(cairo_t* cr, const EnemyPart& p) {
    cairo_save(cr);
    auto at = [&](const std::vector<double>& v, std::size_t i, double fb) {
        return i < v.size() ? v[i] : fb;
    };
    const double ax = at(p.a, 0, 0), ay = at(p.a, 1, 0), bx = at(p.b, 0, 10), by = at(p.b, 1, 10);
    if (p.shape == "ellipse") {
        cairo_translate(cr, ax, ay);
        cairo_rotate(cr, rad(p.rotation));
        cairo_scale(cr, bx, by);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // The path survives the restore, but the stretched axes do not, so the outline gets the
        // same thickness all round. The new save pairs with the restore at the end of the
        // function.
        cairo_restore(cr);
        cairo_save(cr);
        if (!p.outline) {
            setColor(cr, p.color);
            cairo_fill(cr);
        } else
            shadeAndOutline(cr, p.color, ax - bx * 0.35, ay - by * 0.45, std::max(bx, by) * 1.4, kOutline);
    } else if (p.shape == "eye") {
        cairo_save(cr);
        cairo_translate(cr, ax, ay);
        cairo_scale(cr, bx, by);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        shadeAndOutline(cr, p.color, ax - bx * 0.3, ay - by * 0.4, std::max(bx, by) * 1.6, kOutline * 0.8);
        // Here width is the pupil's share of the smaller radius if it lies between 0 and 1. The
        // recipe's default of 10 does not, so it gives 0.55: radii of 10 and 12 make a pupil of
        // 5.5.
        const double pr = std::min(bx, by) * (p.width > 0 && p.width < 1 ? p.width : 0.55);
        setColor(cr, p.accent);
        cairo_arc(cr, ax + bx * 0.12, ay + by * 0.15, pr, 0, 2 * M_PI);
        cairo_fill(cr);
        setColor(cr, {1, 1, 1, 0.95});
        cairo_arc(cr, ax + bx * 0.12 - pr * 0.35, ay + by * 0.15 - pr * 0.4, pr * 0.32, 0, 2 * M_PI);
        cairo_fill(cr);
        if (p.rotation != 0) {  // an angry brow
            setColor(cr, p.color.darker(0.85));
            cairo_set_line_width(cr, by * 0.45);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // rotation tilts the brow and leaves the eye itself unturned. At 20 degrees and bx =
            // 10 the left end rises and the right end drops by 3.6 units.
            const double t = std::tan(rad(p.rotation));
            cairo_move_to(cr, ax - bx * 1.05, ay - by * 1.15 - t * bx);
            cairo_line_to(cr, ax + bx * 1.05, ay - by * 1.15 + t * bx);
            cairo_stroke(cr);
        }
    } else if (p.shape == "horn") {
        const double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
        // The unit normal of the line from a to b. The base is width wide across it at a, and both
        // sides run together into a point at b.
        const double nx = -dy / len, ny = dx / len, w = p.width / 2;
        // Shifts the control points of both sides the same way, so the horn curves without getting
        // thicker: 45 degrees at a length of 40 moves them by 14.
        const double bend = p.rotation / 45.0 * len * 0.35;
        cairo_move_to(cr, ax + nx * w, ay + ny * w);
        cairo_curve_to(cr, ax + dx * 0.5 + nx * (w * 0.6 + bend), ay + dy * 0.5 + ny * (w * 0.6 + bend), bx,
                       by, bx, by);
        cairo_curve_to(cr, bx, by, ax + dx * 0.5 - nx * (w * 0.6 - bend),
                       ay + dy * 0.5 - ny * (w * 0.6 - bend), ax - nx * w, ay - ny * w);
        cairo_close_path(cr);
        shadeAndOutline(cr, p.color, ax + dx * 0.3 + nx * w, ay + dy * 0.3 + ny * w, len, kOutline * 0.8);
    } else if (p.shape == "limb") {
        // Traces the limb from a over its first point, if there is one, to b, moved up and left by
        // o. The moved copy becomes the highlight.
        auto path = [&](double o) {
            cairo_move_to(cr, ax - o, ay - o);
            if (!p.points.empty()) cairo_line_to(cr, p.points[0][0] - o, p.points[0][1] - o);
            cairo_line_to(cr, bx - o, by - o);
        };
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        path(0);
        setColor(cr, p.color.darker(0.65));
        // The outline is a wider, darker stroke under the coloured one. A width of 10 gives
        // strokes of 16 and 10, then a highlight of 3 moved by 1.5.
        cairo_set_line_width(cr, p.width + kOutline * 2);
        cairo_stroke_preserve(cr);
        setColor(cr, p.color);
        cairo_set_line_width(cr, p.width);
        cairo_stroke(cr);
        path(p.width * 0.15);
        setColor(cr, p.color.lighter(0.25));
        cairo_set_line_width(cr, p.width * 0.3);
        cairo_stroke(cr);
        // count is only a switch here: above 0, a disc in the accent colour closes the limb at b.
        if (p.count > 0) {
            cairo_restore(cr);
            cairo_save(cr);
            cairo_arc(cr, bx, by, p.width * 0.62, 0, 2 * M_PI);
            shadeAndOutline(cr, p.accent, bx - p.width * 0.2, by - p.width * 0.25, p.width, kOutline);
        }
    } else if (p.shape == "polygon" && p.points.size() >= 3) {
        // Centre, top and left edge place the light halfway between the middle and the upper left
        // corner of the bounds; span, the distance to the farthest point, sizes the shading.
        double cx = 0, cy = 0, top = 1e9, left = 1e9, span = 0;
        for (auto& q : p.points)
            cx += q[0], cy += q[1], top = std::min(top, q[1]), left = std::min(left, q[0]);
        cx /= p.points.size(), cy /= p.points.size();
        for (auto& q : p.points) span = std::max(span, std::hypot(q[0] - cx, q[1] - cy));
        if (p.smooth) {
            const std::size_t n = p.points.size();
            // Midpoint of the edge after point i; the remainder wraps the last edge round to the
            // first point.
            auto mid = [&](std::size_t i, int k) {
                return (p.points[i % n][k] + p.points[(i + 1) % n][k]) / 2;
            };
            cairo_move_to(cr, mid(n - 1, 0), mid(n - 1, 1));
            for (std::size_t i = 0; i < n; ++i) {
                const double cx0 = p.points[i][0], cy0 = p.points[i][1];
                const double sx = mid(i + n - 1, 0), sy = mid(i + n - 1, 1), ex = mid(i, 0), ey = mid(i, 1);
                // The outline touches the edge midpoints and is only pulled towards the points
                // themselves. Moving two thirds of the way to the point writes a quadratic curve
                // as the cubic one cairo expects: from 0 towards 30, the control value is 20.
                cairo_curve_to(cr, sx + (cx0 - sx) * 2 / 3, sy + (cy0 - sy) * 2 / 3, ex + (cx0 - ex) * 2 / 3,
                               ey + (cy0 - ey) * 2 / 3, ex, ey);
            }
        } else {
            cairo_move_to(cr, p.points[0][0], p.points[0][1]);
            for (std::size_t i = 1; i < p.points.size(); ++i)
                cairo_line_to(cr, p.points[i][0], p.points[i][1]);
        }
        cairo_close_path(cr);
        shadeAndOutline(cr, p.color, (cx + left) / 2, (cy + top) / 2, span * 1.3, p.outline ? kOutline : 0);
    } else if (p.shape == "mouth") {
        cairo_save(cr);
        cairo_translate(cr, ax, ay);
        // b holds the full width and the depth, hence the half in x only. The arc from 0 to pi
        // runs through the lower half, leaving the flat edge on top at ay.
        cairo_scale(cr, bx / 2, by);
        cairo_move_to(cr, -1, 0);
        cairo_line_to(cr, 1, 0);
        cairo_arc(cr, 0, 0, 1, 0, M_PI);
        cairo_close_path(cr);
        cairo_restore(cr);
        setColor(cr, p.color);
        cairo_fill_preserve(cr);
        setColor(cr, p.color.darker(0.6));
        cairo_set_line_width(cr, kOutline * 0.7);
        cairo_stroke(cr);
        const int teeth = std::max(0, p.count);
        for (int i = 0; i < teeth; ++i) {
            // Each tooth fills 70 % of its slot: a width of 40 with 4 teeth gives slots of 10,
            // teeth 7 wide and centres 5 and 15 to either side of the middle.
            const double tw = bx / std::max(teeth, 1) * 0.7;
            const double tx = ax - bx / 2 + (i + 0.5) * bx / teeth;
            cairo_move_to(cr, tx - tw / 2, ay);
            cairo_line_to(cr, tx + tw / 2, ay);
            cairo_line_to(cr, tx, ay + by * 0.45);
            cairo_close_path(cr);
            setColor(cr, p.accent);
            cairo_fill(cr);
        }
    } else if (p.shape == "wing") {
        // The sign of the first number in b picks the side the wing spreads to; span itself is
        // kept positive.
        const double dir = bx < 0 ? -1 : 1, span = std::abs(bx), h = by;
        cairo_move_to(cr, ax, ay);
        cairo_curve_to(cr, ax + dir * span * 0.4, ay - h * 0.9, ax + dir * span * 0.8, ay - h * 0.8,
                       ax + dir * span, ay - h * 0.2);
        const int scallops = std::max(2, p.count);
        // Goes back from the tip to the root, one curve for each scallop. The last one ends
        // exactly at ay, where the upper edge began, so the shape closes without a step.
        for (int i = scallops; i > 0; --i) {
            const double x0 = ax + dir * span * i / scallops, x1 = ax + dir * span * (i - 1) / scallops;
            const double yEnd = ay - h * 0.2 * (i - 1) / scallops + h * 0.25;
            cairo_curve_to(cr, x0 - dir * span * 0.05, ay + h * 0.1, x1 + dir * span * 0.08, ay + h * 0.15,
                           x1, i == 1 ? ay : yEnd);
        }
        cairo_close_path(cr);
        shadeAndOutline(cr, p.color, ax + dir * span * 0.3, ay - h * 0.6, span, kOutline);
        setColor(cr, p.accent);
        cairo_set_line_width(cr, 2.5);
        for (int i = 1; i <= scallops; ++i) {
            cairo_move_to(cr, ax, ay - h * 0.1);
            cairo_line_to(cr, ax + dir * span * i / scallops, ay - h * (i == scallops ? 0.2 : 0.05));
        }
        cairo_stroke(cr);
    } else if (p.shape == "crown") {
        const double w = p.width, h = bx;
        const int points = std::max(3, p.count);
        cairo_move_to(cr, ax - w / 2, ay);
        // Even steps are peaks and odd ones valleys, starting and ending on a peak: a count of 3
        // makes four peaks and three valleys. The gems below sit under the valleys.
        for (int i = 0; i <= points * 2; ++i) {
            const double x = ax - w / 2 + w * i / (points * 2);
            cairo_line_to(cr, x, (i % 2 == 0) ? ay - h : ay - h * 0.45);
        }
        cairo_line_to(cr, ax + w / 2, ay);
        cairo_close_path(cr);
        shadeAndOutline(cr, p.color, ax - w * 0.2, ay - h, w * 0.8, kOutline * 0.8);
        for (int i = 0; i < points; ++i) {
            const double x = ax - w / 2 + w * (2 * i + 1) / (points * 2);
            cairo_arc(cr, x, ay - h * 0.25, h * 0.12, 0, 2 * M_PI);
            setColor(cr, p.accent);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

// Reads a whole model or fails; a field left out takes the default given here. ArtLibrary relies
// on this reading as the check of an enemy recipe.
EnemyModel EnemyModel::fromRecipe(const Recipe& r) {
    EnemyModel m;
    m.id = r.entry();
    const auto size = r.numbers("size", 2, {200, 220});
    // Written as a negation so that a value that is not a number fails as well.
    if (!(size[0] >= 1 && size[1] >= 1)) r.fail("size", "expected a width and a height of at least 1");
    m.width = size[0];
    m.height = size[1];
    m.scale = r.number("scale", 1);
    if (!(m.scale > 0)) r.fail("scale", "expected a number above 0");
    m.floating = r.flag("floating", false);
    m.boss = r.flag("boss", false);
    m.iconBox = r.numbers("icon", 4, {0, 0, m.width, m.height});
    const Recipe pivots = r.child("pivots");
    // Either branch yields a temporary that this reference keeps alive to the end of the function,
    // so parts[i] stays valid in the loop. A missing list becomes an empty one and fails just
    // below.
    const auto& parts = r.json().contains("parts") ? r.json()["parts"] : nlohmann::json::array();
    if (!parts.is_array() || parts.empty()) r.fail("parts", "expected a list of parts");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Recipe pr(r.file(), r.entry() + "/parts/" + std::to_string(i), parts[i]);
        EnemyPart p;
        p.shape = pr.text("shape", "ellipse");
        p.group = pr.text("group", "body");
        p.a = pr.numbers("a", 2, {m.width / 2, m.height / 2});
        p.b = pr.numbers("b", 2, {20, 20});
        p.points = pr.points("points");
        p.width = pr.number("width", 10);
        p.rotation = pr.number("rotation", 0);
        p.count = pr.count("count", 0);
        p.color = pr.color("color", "#808080");
        p.accent = pr.color("accent", "#202020");
        p.outline = pr.flag("outline", p.group != "shadow");
        p.smooth = pr.flag("smooth", false);
        // Only neighbours share a layer. The groups body, armL, body give three layers, which
        // keeps the recipe's painting order; both body layers get the same pivot, by default the
        // middle of the lower edge.
        if (m.layers.empty() || m.layers.back().group != p.group) {
            EnemyLayer layer;
            layer.group = p.group;
            const auto pivot = pivots.numbers(p.group.c_str(), 2, {m.width / 2, m.height});
            layer.pivotX = pivot[0];
            layer.pivotY = pivot[1];
            m.layers.push_back(layer);
        }
        m.layers.back().parts.push_back(p);
    }
    return m;
}

Pixmap paintEnemyLayer(const EnemyModel& model, std::size_t layer, double scale) {
    // The margin leaves room for parts that stick out of the model's box. A 200 x 220 model at
    // scale 0.5 gets a canvas of 170 x 187, not 100 x 110.
    const double mx = model.width * kMargin, my = model.height * kMargin;
    Canvas canvas(static_cast<int>(std::ceil((model.width + 2 * mx) * scale)),
                  static_cast<int>(std::ceil((model.height + 2 * my) * scale)));
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, mx, my);
    if (layer < model.layers.size())
        for (const auto& p : model.layers[layer].parts) paintPart(cr, p);
    Pixmap pm = canvas.take(true);
    // Takes the margin back out, on top of the offset the pixmap already has, so the offset counts
    // from the model's own corner: 35 and 39 pixels less in that example.
    pm.offsetX -= static_cast<int>(std::lround(mx * scale));
    pm.offsetY -= static_cast<int>(std::lround(my * scale));
    return pm;
}

Pixmap paintEnemyIcon(const EnemyModel& model, int w, int h) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const auto& box = model.iconBox;
    // The smaller ratio fits the whole box in: 200 x 220 into 64 x 64 gives 0.291, a picture 58.2
    // wide with 2.9 free on either side. The calls below apply to a point in reverse: box corner
    // to zero, scale, centre.
    const double s = std::min(w / box[2], h / box[3]);
    cairo_translate(cr, (w - box[2] * s) / 2, (h - box[3] * s) / 2);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -box[0], -box[1]);
    for (const auto& layer : model.layers)
        if (layer.group != "shadow")
            for (const auto& p : layer.parts) paintPart(cr, p);
    return canvas.take();
}

// Builds the pose in three steps: the layer's own motion about its pivot, breathing about the
// feet, then the clip about the feet. Each step carries the one before, so a swinging arm also
// breathes and falls with the body. Nothing is remembered between calls.
LayerPose poseOf(const EnemyModel& model, const EnemyLayer& layer, const ClipState& s) {
    const std::string& c = s.clip;
    const bool hit = c == "Damage" || c == "damage";
    const bool death = c == "Death" || c == "dead";
    const bool rise = c == "Rise";
    const double length = s.length > 0 ? s.length : 1;
    // Progress through the clip from 0 to 1. At time 2.5 and length 2 a looping clip is at 0.25,
    // while any other stays at 1 and holds its last pose.
    const double p = std::clamp(s.looping ? std::fmod(s.time, length) / length : s.time / length, 0.0, 1.0);
    const double breathPeriod = model.boss ? 1.9 : 1.3;
    // Follows realTime and not the clip's time, so a clip starting over does not make the
    // breathing jump.
    const double phase = 2 * M_PI * s.realTime / breathPeriod;
    const double breath = std::sin(phase);
    const double footX = model.width / 2, footY = model.height;
    const bool shadow = layer.group == "shadow";

    LayerPose out;
    // The layer's own motion about its pivot.
    double angle = 0, dx = 0, dy = 0, lsx = 1, lsy = 1;
    const std::string& g = layer.group;
    if (g == "head")
        dy = -2.5 * breath, angle = rad(2.0) * std::sin(phase * 0.5);
    else if (g == "armL")
        angle = rad(7) * std::sin(phase);
    else if (g == "armR")
        angle = -rad(7) * std::sin(phase + 0.7);
    else if (g == "wingL")
        angle = -rad(24) * std::sin(phase * 2.2);
    else if (g == "wingR")
        angle = rad(24) * std::sin(phase * 2.2);
    else if (g == "tail")
        angle = rad(10) * std::sin(phase * 0.8);
    else if (g == "eyes") {
        // The eyes close to 12 % of their height for 0.13 out of every 3.3 seconds. The offset
        // from the id, up to 2.7 seconds, keeps different enemies from blinking in step.
        const double blink =
            std::fmod(s.realTime + static_cast<double>(hashText(model.id) % 100) / 37.0, 3.3);
        if (blink < 0.13) lsy = 0.12;
    }
    if (hit) {
        // Full at the blow and easing out: 1 at the start, 0.25 halfway, 0 at the end. The eyes'
        // height is replaced, so a blink does not add to the squint.
        const double k = (1 - p) * (1 - p);
        if (g == "armL") angle += rad(28) * k;
        if (g == "armR") angle -= rad(28) * k;
        if (g == "wingL" || g == "wingR") angle *= 1 + 2 * k;
        if (g == "eyes") lsy = 1 - 0.5 * k;
    }
    Affine m = Affine::about(layer.pivotX, layer.pivotY, angle, lsx, lsy, dx, dy);

    // Breathing (and floating) of the whole body.
    double bsx = 1 - 0.02 * breath, bsy = 1 + 0.035 * breath, bty = 0;
    // Negative is up: the body hovers between 5 and 23 units above its place and never touches
    // down.
    if (model.floating) bty = -14 + 9 * std::sin(phase * 0.9), bsy = 1 + 0.02 * breath;
    if (shadow) {
        // The shadow is not lifted with the body; it changes in width only.
        bsx = model.floating ? 1 - 0.12 * std::sin(phase * 0.9) : 1 + 0.02 * breath;
        bsy = 1, bty = 0;
    }
    m = m.then(Affine::about(footX, footY, 0, bsx, bsy, 0, bty));

    // The clip on top.
    double wa = 0, wsx = 1, wsy = 1, wtx = 0, wty = 0;
    if (hit) {
        const double k = (1 - p) * (1 - p);
        wa = -rad(6) * k, wsx = 1 + 0.12 * k, wsy = 1 - 0.1 * k, wtx = 10 * k, wty = -4 * k;
        // The flash is over before the clip is: 0.85 at the start, 0 from 45 % on.
        out.flash = p < 0.45 ? 0.85 * (1 - p / 0.45) : 0;
    } else if (death) {
        // The square makes the fall speed up: halfway through, the body has tilted by 20.5 of its
        // 82 degrees. It stays opaque until 35 % and has faded out at the end.
        const double e = p * p;
        wa = rad(82) * e, wty = 18 * e, wsx = 1 + 0.1 * (1 - e), wsy = 1 - 0.1 * (1 - e);
        out.alpha = 1 - std::clamp((p - 0.35) / 0.65, 0.0, 1.0);
        out.flash = std::max(0.0, 0.9 - p * 3.5);
        if (shadow) wa = 0, wty = 0;
    } else if (rise) {
        // back runs from 0 to 1 and goes past it on the way: at p = 0.5 it is 1.0875, so the body
        // stands at 1.057 of its height before settling at 1.
        const double q = p - 1, back = 1 + 2.7 * q * q * q + 1.7 * q * q;  // ease out with a small overshoot
        out.alpha = std::min(1.0, p * 2.5);
        wsy = 0.35 + 0.65 * back;
        wsx = 1.25 - 0.25 * back;
    }
    // Whatever the clip, the shadow neither tilts nor changes height; it still takes the clip's
    // width, shift, alpha and flash.
    if (shadow) wa = 0, wsy = 1;
    m = m.then(Affine::about(footX, footY, wa, wsx, wsy, wtx, wty));
    // In the order of Affine's fields: x' = m[0] x + m[2] y + m[4] and y' = m[1] x + m[3] y +
    // m[5].
    out.m[0] = m.a, out.m[1] = m.b, out.m[2] = m.c, out.m[3] = m.d, out.m[4] = m.e, out.m[5] = m.f;
    return out;
}

}  // namespace tenfold::art
