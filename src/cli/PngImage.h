// PNG files of 8-bit RGB pictures, through libpng.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lindar {

// An RGB picture: width × height pixels 0xRRGGBB, row after row from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The bytes of a PNG file holding the picture; nothing when libpng refuses it (a picture without pixels,
// or more than 2^31 bytes).
std::optional<std::string> EncodePng(const RgbImage& image);

// The picture in the bytes of a PNG file of any colour type, as RGB on white; nothing when they are no
// PNG file.
std::optional<RgbImage> DecodePng(const std::string& bytes);

}  // namespace lindar
