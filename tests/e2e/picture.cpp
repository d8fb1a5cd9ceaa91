// Judging pictures of the fire.
#include "tests/e2e/picture.h"

#include <cstdio>

namespace zelvane::e2e {

bool IsBlack(const Rgb& pixel) {
    return pixel.red == 0 && pixel.green == 0 && pixel.blue == 0;
}

bool IsFireColour(const Rgb& pixel) {
    return pixel.red >= 64 && pixel.red >= pixel.green && pixel.blue < 32;
}

bool IsBrightYellow(const Rgb& pixel) {
    return pixel.red >= 224 && pixel.green >= 200 && pixel.blue < 32;
}

double MeanBrightness(const Picture& picture, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb& pixel = picture.At(x, y);
            sum += pixel.red + pixel.green + pixel.blue;
        }
    }
    const int count = (x1 - x0) * (y1 - y0);
    return count > 0 ? sum / count : 0.0;
}

int CountPixels(const Picture& picture, bool (*test)(const Rgb&)) {
    int count = 0;
    for (const Rgb& pixel : picture.pixels) {
        count += test(pixel) ? 1 : 0;
    }
    return count;
}

double FireShare(const Picture& picture, int top, int bottom) {
    int fire = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            fire += IsFireColour(picture.At(x, y)) ? 1 : 0;
        }
    }
    const double pixels = static_cast<double>(bottom - top) * picture.width;
    return pixels > 0 ? fire / pixels : 0.0;
}

bool SamePixels(const Picture& a, const Picture& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

bool WritePpm(const Picture& picture, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", picture.width, picture.height);
    for (const Rgb& pixel : picture.pixels) {
        const unsigned char bytes[3] = {pixel.red, pixel.green, pixel.blue};
        std::fwrite(bytes, 1, 3, file);
    }
    return std::fclose(file) == 0;
}

std::optional<Picture> ReadPpm(std::FILE* file) {
    Picture picture;
    int maxval = 0;
    if (std::fscanf(file, "P6 %d %d %d", &picture.width, &picture.height, &maxval) != 3 ||
        maxval != 255 || picture.width <= 0 || picture.height <= 0 || std::fgetc(file) == EOF) {
        return std::nullopt;
    }
    const auto count =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    std::vector<std::uint8_t> bytes(count * 3);
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        return std::nullopt;
    }
    picture.pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        picture.pixels.push_back(Rgb{bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]});
    }
    return picture;
}

}  // namespace zelvane::e2e
