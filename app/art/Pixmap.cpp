/*
 * Holds the surface the painters draw on and the path and colour helpers they share. A painter
 * draws through Canvas::cr(), then take() copies the result out, converting cairo's premultiplied
 * pixels to the straight alpha of Pixmap. roundedRect() and star() only add to the current path;
 * fillVertical() and shadeAndOutline() paint the path that is there, so a shape has to be laid
 * down first. hashText() turns an id into a repeatable number for seeding.
 */
#include "art/Pixmap.h"

#include <algorithm>
#include <cmath>

namespace tenfold::art {

Rgba Rgba::hex(const std::string& text) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (text.size() != 7 && text.size() != 9) return {1, 0, 1, 1};
    if (text[0] != '#') return {1, 0, 1, 1};
    // Alpha stays 1 when the text has only six digits. The length check above limits the loop to
    // four pairs, the size of v. "#FF8000" gives 255, 128 and 0, so 1, 0.502 and 0.
    double v[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i + 1 < text.size(); i += 2, ++k) {
        const int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return {1, 0, 1, 1};
        v[k] = (hi * 16 + lo) / 255.0;
    }
    return {v[0], v[1], v[2], v[3]};
}

// A size of zero or less becomes 1, so callers should read width() and height() back instead of
// reusing what they asked for. The surface is built from the raised sizes, which relies on the
// members' order of declaration.
Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

namespace {

// Straight colour from premultiplied: (c * 255 + a / 2) / a, at most 255, for every alpha and
// channel, worked out once.
const std::uint8_t* unpremultiplyTable() {
    static const std::vector<std::uint8_t> table = [] {
        // The row for alpha 0 stays zero, which also avoids the division by it. Adding a / 2
        // rounds to nearest: alpha 128 with channel 64 gives (16320 + 64) / 128 = 128.
        std::vector<std::uint8_t> t(256 * 256, 0);
        for (std::uint32_t a = 1; a < 256; ++a)
            for (std::uint32_t c = 0; c < 256; ++c)
                t[a * 256 + c] =
                    static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
        return t;
    }();
    return table.data();
}

}  // namespace

Pixmap Canvas::take(bool cropToContent) {
    // Cairo may hold drawing back, so it must be flushed before the bytes are read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    // The stride counts bytes and may exceed four per pixel times the width, so rows are found by
    // byte offset. Each pixel is a native-endian 32-bit word with alpha on top, whatever the
    // machine's byte order.
    const int stride = cairo_image_surface_get_stride(surface_);
    auto row = [&](int y) {
        return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    };
    // x1 and y1 are one past the last column and row.
    int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
    if (cropToContent) {
        // The first and last rows with a visible pixel, then between them only the columns left of
        // the leftmost and right of the rightmost found so far.
        auto rowIsClear = [&](int y) {
            const std::uint32_t* r = row(y);
            for (int x = 0; x < width_; ++x)
                if (r[x] >> 24) return false;
            return true;
        };
        while (y0 < height_ && rowIsClear(y0)) ++y0;
        // A wholly clear canvas becomes one transparent pixel at the origin, so the picture is
        // never empty. Otherwise row y0 has a visible pixel, and that stops the upward search
        // below.
        if (y0 == height_) {
            x0 = y0 = 0, x1 = y1 = 1;
        } else {
            while (rowIsClear(y1 - 1)) --y1;
            // Starting inside out makes the first row scan in full. If it is visible from 4 to 6
            // in a width of 10, x0 becomes 4 and x1 becomes 7, and the next row looks only at
            // columns 0 to 3 and 9 down to 7.
            x0 = width_, x1 = 0;
            for (int y = y0; y < y1; ++y) {
                const std::uint32_t* r = row(y);
                for (int x = 0; x < x0; ++x)
                    if (r[x] >> 24) {
                        x0 = x;
                        break;
                    }
                for (int x = width_ - 1; x >= x1; --x)
                    if (r[x] >> 24) {
                        x1 = x + 1;
                        break;
                    }
            }
        }
    }
    Pixmap p;
    p.width = x1 - x0;
    p.height = y1 - y0;
    p.offsetX = x0;
    p.offsetY = y0;
    p.pixels.resize(std::size_t(p.width) * p.height);
    const std::uint8_t* un = unpremultiplyTable();
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* in = row(y);
        std::uint32_t* out = &p.pixels[std::size_t(y - y0) * p.width];
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t v = in[x];  // premultiplied
            const std::uint32_t a = v >> 24;
            // Opaque pixels are the same in both forms and clear ones have no colour to recover,
            // so only partly transparent pixels need the table.
            if (a == 255) {
                *out++ = v;
            } else if (a == 0) {
                *out++ = 0;
            } else {
                const std::uint8_t* t = un + a * 256;
                *out++ = (a << 24) | (std::uint32_t(t[(v >> 16) & 255]) << 16) |
                         (std::uint32_t(t[(v >> 8) & 255]) << 8) | t[v & 255];
            }
        }
    }
    return p;
}

void setColor(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Half the shorter side is the limit, or the corners would overlap: a 40 x 10 box with radius
    // 8 uses 5 and gets round ends.
    radius = std::min({radius, w / 2, h / 2});
    // Without a new sub-path cairo would draw a line from the current point to the first arc. The
    // arcs run clockwise from the top right, and cairo joins them with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom, bool preserve) {
    // The gradient is placed in the context's coordinates, not relative to the shape; beyond y0
    // and y1 the end colours carry on. With preserve the path stays for a later stroke.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
    // The context keeps its own reference to the pattern, so this drops only ours.
    cairo_pattern_destroy(g);
}

void shadeAndOutline(cairo_t* cr, const Rgba& base, double lx, double ly, double radius, double outline) {
    cairo_pattern_t* g = cairo_pattern_create_radial(lx, ly, radius * 0.05, lx, ly, radius);
    // A channel of 0.2 becomes 0.48 at the light and 0.13 at the rim, while alpha stays that of
    // the base.
    const Rgba hi = base.lighter(0.35), lo = base.darker(0.35);
    cairo_pattern_add_color_stop_rgba(g, 0, hi.r, hi.g, hi.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 0.55, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 1, lo.r, lo.g, lo.b, base.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (outline > 0) {
        setColor(cr, base.darker(0.65));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // Clears the path whether or not an outline was drawn, so the next shape starts afresh. The
    // source, line width and line join set here stay changed for the caller.
    cairo_new_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so five points make ten corners 36 degrees apart. The
        // quarter turn back puts the first tip straight up; rotation is in radians.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// The 32-bit FNV-1a hash: it depends on the bytes alone, and unsigned overflow wraps by
// definition. Reading unsigned char keeps bytes above 127 the same on each platform. Changing it
// would change the colours of pictures seeded from their id.
std::uint32_t hashText(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace tenfold::art
