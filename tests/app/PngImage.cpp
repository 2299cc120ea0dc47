#include "PngImage.h"

#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tenfold::testing {
namespace {

// A plain inflate (RFC 1951): stored, fixed and dynamic Huffman blocks.
class Inflater {
public:
    explicit Inflater(const std::vector<std::uint8_t>& in) : in_(in) {}

    std::vector<std::uint8_t> run() {
        pos_ = 2;  // the zlib header
        bool last = false;
        while (!last) {
            last = bits(1);
            const int type = static_cast<int>(bits(2));
            if (type == 0)
                stored();
            else if (type == 1)
                fixedBlock();
            else if (type == 2)
                dynamicBlock();
            else
                throw std::runtime_error("bad deflate block");
        }
        return out_;
    }

private:
    struct Huffman {
        std::array<int, 16> counts{};
        std::vector<int> symbols;
    };

    std::uint32_t bits(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (pos_ >= in_.size()) throw std::runtime_error("deflate data ends early");
            v |= static_cast<std::uint32_t>((in_[pos_] >> bit_) & 1) << i;
            if (++bit_ == 8) bit_ = 0, ++pos_;
        }
        return v;
    }

    static Huffman build(const int* lengths, int n) {
        Huffman h;
        for (int i = 0; i < n; ++i) ++h.counts[lengths[i]];
        h.counts[0] = 0;
        std::array<int, 16> offs{};
        for (int i = 1; i < 16; ++i) offs[i] = offs[i - 1] + h.counts[i - 1];
        h.symbols.assign(n, 0);
        for (int i = 0; i < n; ++i)
            if (lengths[i]) h.symbols[offs[lengths[i]]++] = i;
        return h;
    }

    int decode(const Huffman& h) {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            code |= static_cast<int>(bits(1));
            const int count = h.counts[len];
            if (code - count < first) return h.symbols[index + (code - first)];
            index += count;
            first += count;
            first <<= 1;
            code <<= 1;
        }
        throw std::runtime_error("bad Huffman code");
    }

    void stored() {
        if (bit_) bit_ = 0, ++pos_;
        if (pos_ + 4 > in_.size()) throw std::runtime_error("bad stored block");
        const std::size_t len = in_[pos_] | (in_[pos_ + 1] << 8);
        pos_ += 4;
        if (pos_ + len > in_.size()) throw std::runtime_error("bad stored block");
        out_.insert(out_.end(), in_.begin() + pos_, in_.begin() + pos_ + len);
        pos_ += len;
    }

    void codes(const Huffman& lit, const Huffman& dist) {
        static constexpr int lbase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr int lext[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr int dbase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr int dext[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                       6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int sym = decode(lit);
            if (sym < 256)
                out_.push_back(static_cast<std::uint8_t>(sym));
            else if (sym == 256)
                return;
            else {
                sym -= 257;
                if (sym >= 29) throw std::runtime_error("bad length");
                const int len = lbase[sym] + static_cast<int>(bits(lext[sym]));
                const int d = decode(dist);
                if (d >= 30) throw std::runtime_error("bad distance");
                const std::size_t back = static_cast<std::size_t>(dbase[d] + static_cast<int>(bits(dext[d])));
                if (back > out_.size()) throw std::runtime_error("distance too far");
                for (int i = 0; i < len; ++i) out_.push_back(out_[out_.size() - back]);
            }
        }
    }

    void fixedBlock() {
        int l[288];
        for (int i = 0; i < 144; ++i) l[i] = 8;
        for (int i = 144; i < 256; ++i) l[i] = 9;
        for (int i = 256; i < 280; ++i) l[i] = 7;
        for (int i = 280; i < 288; ++i) l[i] = 8;
        int d[30];
        for (int& x : d) x = 5;
        codes(build(l, 288), build(d, 30));
    }

    void dynamicBlock() {
        const int nlen = static_cast<int>(bits(5)) + 257, ndist = static_cast<int>(bits(5)) + 1,
                  ncode = static_cast<int>(bits(4)) + 4;
        static constexpr int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        int lengths[320] = {};
        for (int i = 0; i < ncode; ++i) lengths[order[i]] = static_cast<int>(bits(3));
        const Huffman lencode = build(lengths, 19);
        int index = 0;
        while (index < nlen + ndist) {
            int sym = decode(lencode);
            if (sym < 16) {
                lengths[index++] = sym;
                continue;
            }
            int len = 0, repeat = 0;
            if (sym == 16) {
                if (index == 0) throw std::runtime_error("repeat with no length");
                len = lengths[index - 1];
                repeat = 3 + static_cast<int>(bits(2));
            } else if (sym == 17)
                repeat = 3 + static_cast<int>(bits(3));
            else
                repeat = 11 + static_cast<int>(bits(7));
            if (index + repeat > nlen + ndist) throw std::runtime_error("too many lengths");
            while (repeat--) lengths[index++] = len;
        }
        codes(build(lengths, nlen), build(lengths + nlen, ndist));
    }

    const std::vector<std::uint8_t>& in_;
    std::size_t pos_ = 0;
    int bit_ = 0;
    std::vector<std::uint8_t> out_;
};

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

std::optional<PngImage> PngImage::read(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return error = file + ": missing", std::nullopt;
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    static constexpr std::uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (data.size() < 8 || !std::equal(signature, signature + 8, data.begin()))
        return error = file + ": not a PNG", std::nullopt;
    PngImage img;
    int colorType = -1;
    std::vector<std::uint8_t> idat;
    for (std::size_t p = 8; p + 8 <= data.size();) {
        const std::uint32_t len = be32(&data[p]);
        const std::string type(data.begin() + p + 4, data.begin() + p + 8);
        if (p + 12 + len > data.size()) return error = file + ": truncated", std::nullopt;
        const std::uint8_t* body = &data[p + 8];
        if (type == "IHDR") {
            img.width = static_cast<int>(be32(body));
            img.height = static_cast<int>(be32(body + 4));
            colorType = body[9];
            if (body[8] != 8 || (colorType != 2 && colorType != 6) || body[12] != 0)
                return error = file + ": only 8-bit RGB(A) without interlace", std::nullopt;
        } else if (type == "IDAT")
            idat.insert(idat.end(), body, body + len);
        p += 12 + len;
    }
    std::vector<std::uint8_t> raw;
    try {
        raw = Inflater(idat).run();
    } catch (const std::exception& e) {
        return error = file + ": " + e.what(), std::nullopt;
    }
    const int bpp = colorType == 6 ? 4 : 3;
    const std::size_t stride = static_cast<std::size_t>(img.width) * bpp;
    if (raw.size() < (stride + 1) * img.height) return error = file + ": too little image data", std::nullopt;
    std::vector<std::uint8_t> prev(stride, 0), cur(stride);
    img.pixels.resize(static_cast<std::size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y) {
        const std::uint8_t* row = &raw[y * (stride + 1)];
        const int filter = row[0];
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= static_cast<std::size_t>(bpp) ? cur[i - bpp] : 0, b = prev[i],
                      c = i >= static_cast<std::size_t>(bpp) ? prev[i - bpp] : 0;
            int v = row[1 + i];
            if (filter == 1)
                v += a;
            else if (filter == 2)
                v += b;
            else if (filter == 3)
                v += (a + b) / 2;
            else if (filter == 4) {
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                v += (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            }
            cur[i] = static_cast<std::uint8_t>(v);
        }
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* px = &cur[static_cast<std::size_t>(x) * bpp];
            const std::uint32_t alpha = bpp == 4 ? px[3] : 255;
            img.pixels[static_cast<std::size_t>(y) * img.width + x] =
                (alpha << 24) | (px[0] << 16) | (px[1] << 8) | px[2];
        }
        std::swap(prev, cur);
    }
    return img;
}

}  // namespace tenfold::testing
