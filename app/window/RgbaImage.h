#pragma once

#include <cstdint>
#include <vector>

namespace app {

// Pixels of a rendered frame, four bytes each (red, green, blue, alpha), rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    struct Pixel {
        std::uint8_t r, g, b, a;
    };
    Pixel at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                              4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace app
