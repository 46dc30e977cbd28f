#include "app/window/PngWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/window/RgbaImage.h"

// The only translation unit that holds the PNG encoder.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace app {

namespace {
struct Sink {
    std::FILE* file;
    bool failed = false;
};

void writeChunk(void* context, void* data, int size) {
    auto* sink = static_cast<Sink*>(context);
    if (sink->failed || size <= 0) return;
    if (std::fwrite(data, 1, static_cast<std::size_t>(size), sink->file) !=
        static_cast<std::size_t>(size))
        sink->failed = true;
}
}  // namespace

bool PngWriter::write(const std::string& path, const RgbaImage& image, std::string& error) {
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) *
                                                   static_cast<std::size_t>(image.height) * 4) {
        error = "no picture to write";
        return false;
    }
    // Written to the side first, so a failed write never leaves half a file under the name.
    const std::string temp = path + ".part";
    // Never through a link, never blocking on a FIFO, never into a device left under that name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          0644);
    if (fd < 0) {
        error = "cannot write " + temp + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        error = "cannot write " + path + ": " + temp + " is not a regular file";
        return false;
    }
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    Sink sink{f};
    // The fastest level: screenshots are for looking at, and most of their time went here.
    stbi_write_png_compression_level = 1;
    const int ok = stbi_write_png_to_func(writeChunk, &sink, image.width, image.height, 4,
                                          image.pixels.data(), image.width * 4);
    const bool closed = std::fclose(f) == 0;
    if (!ok || sink.failed || !closed) {
        std::remove(temp.c_str());
        error = "cannot write " + path + ": the disk refused the data";
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace app
