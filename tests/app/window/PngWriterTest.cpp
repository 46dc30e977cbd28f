/*
 * Writes small images with PngWriter and reads them back with stb_image, a separate decoder, so a
 * mistake in the writer cannot cancel itself out. Each test works in a temporary folder that is
 * removed afterwards. The refusal tests also check that a message is given and that nothing
 * appears at the target path.
 */
#include "app/window/PngWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/window/RgbaImage.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;
using app::PngWriter;
using app::RgbaImage;

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("cityroam-png-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(PngWriterTest, WritesPixelsThatReadBackTheSame) {
    // Six pixels with different colours, so swapped rows, columns or channels show up. Pixel 4 is
    // 160, 95, 28, 255, and the largest step, 5 * 40 = 200, still fits a byte.
    RgbaImage image{3, 2, {}};
    for (int i = 0; i < 6; ++i)
        image.pixels.insert(image.pixels.end(), {std::uint8_t(i * 40), std::uint8_t(255 - i * 40),
                                                 std::uint8_t(i * 7), 255});
    const std::string file = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(PngWriter::write(file, image, error)) << error;

    int w = 0, h = 0, n = 0;
    // The final 4 asks for four channels whatever the file holds, so the bytes line up with
    // image.pixels.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), data));
    stbi_image_free(data);
    // The side file used while writing must be gone after a success.
    EXPECT_FALSE(fs::exists(file + ".part"));
}

TEST_F(PngWriterTest, RefusesWhatCannotBeWrittenWithAMessage) {
    std::string error;
    EXPECT_FALSE(PngWriter::write((dir / "empty.png").string(), RgbaImage{}, error));
    EXPECT_FALSE(error.empty());

    const RgbaImage one{1, 1, {1, 2, 3, 255}};
    // Cleared so that the text checked below can only come from this second write.
    error.clear();
    const fs::path missing = dir / "no" / "such" / "folder" / "shot.png";
    EXPECT_FALSE(PngWriter::write(missing.string(), one, error));
    EXPECT_NE(error.find(missing.string()), std::string::npos);
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(PngWriterTest, ReplacesAnOlderFileWhole) {
    const std::string file = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(PngWriter::write(file, RgbaImage{1, 1, {9, 9, 9, 255}}, error));
    ASSERT_TRUE(PngWriter::write(file, RgbaImage{2, 1, {1, 1, 1, 255, 2, 2, 2, 255}}, error));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    // The first image was one pixel wide, so a width of 2 proves the second took its place.
    EXPECT_EQ(w, 2);
    stbi_image_free(data);
}

TEST_F(PngWriterTest, LeavesWhatIsNotARegularFileUnderTheSideNameAlone) {
    const std::string file = (dir / "shot.png").string();
    const std::string target = (dir / "elsewhere").string();
    // A pipe without a reader makes an ordinary open for writing wait, so the write has to fail
    // rather than hang.
    ASSERT_EQ(::mkfifo((file + ".part").c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(PngWriter::write(file, RgbaImage{1, 1, {1, 2, 3, 255}}, error));
    EXPECT_NE(error.find(".part"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_fifo(file + ".part"));
    EXPECT_FALSE(fs::exists(file));

    fs::remove(file + ".part");
    // The link points at a file that does not exist; opening through it could create that file,
    // which the last check rules out.
    fs::create_symlink(target, file + ".part");
    EXPECT_FALSE(PngWriter::write(file, RgbaImage{1, 1, {1, 2, 3, 255}}, error));
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
