// A picture taken from the X server, as 8-bit red, green and blue, with what the tests ask of
// a fire: where it is bright, where it is black, and whether two pictures differ.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace zelvane::e2e {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row-major, top row first

    const Rgb& At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

bool IsBlack(const Rgb& pixel);
// Fire colours run from black through red to yellow: red leads, blue is absent.
bool IsFireColour(const Rgb& pixel);
bool IsBrightYellow(const Rgb& pixel);

// Mean of red + green + blue over the rectangle [x0, x1) x [y0, y1).
double MeanBrightness(const Picture& picture, int x0, int y0, int x1, int y1);
int CountPixels(const Picture& picture, bool (*test)(const Rgb&));
// The share of fire-coloured pixels in rows [top, bottom).
double FireShare(const Picture& picture, int top, int bottom);
bool SamePixels(const Picture& a, const Picture& b);

// Writes a binary PPM (P6); false on failure.
bool WritePpm(const Picture& picture, const std::string& path);
// Reads a binary PPM (P6, maxval 255), as grim and WritePpm write them; nothing on failure.
std::optional<Picture> ReadPpm(std::FILE* file);

}  // namespace zelvane::e2e
