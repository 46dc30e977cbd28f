#pragma once

#include <string>

namespace app {

struct RgbaImage;

// Writes frames as PNG files.
class PngWriter {
public:
    // False with a message when the image is empty or the file cannot be written.
    static bool write(const std::string& path, const RgbaImage& image, std::string& error);
};

}  // namespace app
