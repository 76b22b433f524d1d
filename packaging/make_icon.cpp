// Draws OrvLauncher's icon (the shapes of orvlauncher.svg) as an RGBA PNG of the given size,
// so the hicolor sizes are made at build time from code rather than kept as binary files.
// Usage: orv-make-icon OUTPUT.png SIZE
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Red, green and blue run from 0 to 255, alpha from 0 to 1; the colour is not multiplied by alpha.
struct Colour {
    double r, g, b, a;
};

// The tile's corner rounding in the unit square: a point inside the rounded rectangle.
bool in_tile(double x, double y) {
    constexpr double lo = 16.0 / 256, hi = 240.0 / 256, radius = 48.0 / 256;
    if (x < lo || x > hi || y < lo || y > hi) return false;
    // The nearest point of the inner rectangle, 64 to 192 in 256ths. Along a straight side the
    // distance to it is at most the radius; at the corner (16, 16) it is about 67.9, more than 48,
    // so the corner is cut off.
    double cx = std::clamp(x, lo + radius, hi - radius);
    double cy = std::clamp(y, lo + radius, hi - radius);
    return std::hypot(x - cx, y - cy) <= radius;
}

bool in_ring(double x, double y) {
    double d = std::hypot(x - 0.5, y - 0.5);
    return d >= 56.32 / 256 && d <= 76.8 / 256;
}

// A triangle pointing right, centred on the middle line. Its half height shrinks linearly from
// 30.72 at the left side to 0 at the tip; halfway, at x = 135.68, it is 15.36 (all in 256ths).
bool in_mark(double x, double y) {
    constexpr double left = 112.64 / 256, top = 97.28 / 256, bottom = 158.72 / 256,
                     tip = 158.72 / 256;
    if (x < left || x > tip) return false;
    double half = (bottom - top) / 2 * (tip - x) / (tip - left);
    return std::abs(y - 0.5) <= half;
}

// The tile test has to come first, since it is what makes everything outside transparent. What is
// neither mark nor ring gets the vertical gradient, with t going from 0 at the tile's top edge to
// 1 at its bottom edge.
Colour sample(double x, double y) {
    if (!in_tile(x, y)) return {0, 0, 0, 0};
    if (in_mark(x, y)) return {0xf2, 0xc1, 0x4e, 1};
    if (in_ring(x, y)) return {0xf2, 0xf5, 0xef, 1};
    double t = std::clamp((y - 16.0 / 256) / (224.0 / 256), 0.0, 1.0);
    return {0x2f + (0x1d - 0x2f) * t, 0x8f + (0x5c - 0x8f) * t, 0x5b + (0x3a - 0x5b) * t, 1};
}

// 4x4 samples per pixel for smooth edges; colours averaged by their coverage.
std::array<uint8_t, 4> pixel(int px, int py, int size) {
    constexpr int n = 4;
    double r = 0, g = 0, b = 0, a = 0;
    for (int sy = 0; sy < n; ++sy) {
        for (int sx = 0; sx < n; ++sx) {
            // Samples sit at the centres of the sub-cells, 1/8, 3/8, 5/8 and 7/8 of a pixel, so
            // the shapes are not shifted to one side.
            Colour c = sample((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size);
            // Weighting by alpha keeps the black of transparent samples out of the edge colour.
            // With 8 of 16 samples inside, the colour is the mean of those 8 and alpha is 127.5,
            // rounded to 128.
            r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
    }
    if (a == 0) return {0, 0, 0, 0};
    auto byte = [](double v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
    };
    return {byte(r / a), byte(g / a), byte(b / a), byte(a / (n * n) * 255)};
}

// Most significant byte first, the order PNG uses for its integers.
void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data. An empty
// chunk therefore still carries a checksum.
void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                           static_cast<uInt>(body.size()))));
}

std::string png(int size) {
    std::string raw;
    for (int y = 0; y < size; ++y) {
        // Each row is one filter byte and four bytes per pixel, so a 1024-pixel icon has 1024 *
        // 4097 raw bytes.
        raw.push_back(0);  // no row filter
        for (int x = 0; x < size; ++x)
            for (uint8_t v : pixel(x, y, size)) raw.push_back(static_cast<char>(v));
    }
    // The upper bound sizes the buffer; compress2 then overwrites this variable with the length
    // actually used, and only that much goes into the IDAT chunk. A failure returns an empty
    // string, which main turns into exit code 1.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Bytef> packed(packed_size);
    if (compress2(packed.data(), &packed_size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 9) != Z_OK)
        return {};
    std::string header;
    put32(header, static_cast<uint32_t>(size));
    put32(header, static_cast<uint32_t>(size));
    // The explicit length is needed because the bytes include zeros, at which a plain literal
    // would end.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", std::string(reinterpret_cast<char*>(packed.data()), packed_size));
    chunk(out, "IEND", "");
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number gives 0 and so fails the same range test as a wrong argument
    // count.
    int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (size < 8 || size > 1024) {
        std::fprintf(stderr, "usage: orv-make-icon OUTPUT.png SIZE (8..1024)\n");
        return 2;
    }
    std::string image = png(size);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
    return !image.empty() && out.good() ? 0 : 1;
}
