// An RGBA picture in memory (straight alpha, 0xAARRGGBB per pixel) and the cairo drawing helpers
// every painter shares.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tenfold::art {

struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row by row, 0xAARRGGBB, straight alpha
    // Offset of this picture inside the area it was painted for (pictures cropped to their content).
    int offsetX = 0;
    int offsetY = 0;
};

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
    static Rgba hex(const std::string& text);  // "#RRGGBB" or "#RRGGBBAA"; anything else is magenta
    Rgba mix(const Rgba& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgba lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Rgba darker(double t) const { return mix({0, 0, 0, a}, t); }
    Rgba withAlpha(double na) const { return {r, g, b, na}; }
};

// A cairo image surface of a given size; take() turns it into a Pixmap.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Pixmap take(bool cropToContent = false);

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColor(cairo_t* cr, const Rgba& c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A vertical linear gradient from top to bottom colour over [y0, y1].
void fillVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom,
                  bool preserve = false);
// Fills the current path with a soft radial light from (lx, ly) and strokes it with a dark outline.
void shadeAndOutline(cairo_t* cr, const Rgba& base, double lx, double ly, double radius, double outline);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

// A small deterministic random source for painting (pictures must come out the same every run).
class PaintRandom {
public:
    explicit PaintRandom(std::uint32_t seed) : state_((seed ^ 0x9E3779B9u) * 2654435761u + 1u) {
        for (int i = 0; i < 6; ++i) next();  // nearby seeds part ways before the first value is used
    }
    double next() {  // [0, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xFFFFFF) / double(0x1000000);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

std::uint32_t hashText(const std::string& text);

}  // namespace tenfold::art
