// Reads back the PNG files that Vantile writes (8-bit RGB, no interlace), checking every chunk's
// CRC, so that tests can look at their pixels.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantile {

struct DecodedPng {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Rgb;  // 0xRRGGBB, row after row
  std::vector<std::string> ChunkTypes;

  uint32_t At(int x, int y) const { return Rgb[size_t(y) * Width + x]; }
};

inline std::optional<DecodedPng> DecodePng(const std::string& png) {
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint8_t(png[at + 3]);
  };
  if (png.size() < 8 || png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return {};
  DecodedPng image;
  std::string packed;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = be32(at);
    if (at + 12 + length > png.size()) return {};
    const auto* typed = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    if (crc32(0, typed, length + 4) != be32(at + 8 + length)) return {};
    const std::string type = png.substr(at + 4, 4);
    image.ChunkTypes.push_back(type);
    if (type == "IHDR") {
      image.Width = static_cast<int>(be32(at + 8));
      image.Height = static_cast<int>(be32(at + 12));
      if (png.compare(at + 16, 5, std::string("\x08\x02\x00\x00\x00", 5)) != 0) return {};
    } else if (type == "IDAT") {
      packed += png.substr(at + 8, length);
    }
    at += 12 + length;
  }
  const size_t stride = 1 + 3 * size_t(image.Width);
  std::string raw(stride * image.Height, '\0');
  uLongf raw_size = raw.size();
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &raw_size,
                 reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK ||
      raw_size != raw.size()) {
    return {};
  }
  for (int y = 0; y < image.Height; ++y) {
    if (raw[y * stride] != 0) return {};  // only unfiltered rows are written
    for (int x = 0; x < image.Width; ++x) {
      const auto* p = reinterpret_cast<const uint8_t*>(raw.data() + y * stride + 1 + 3 * x);
      image.Rgb.push_back((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
    }
  }
  return image;
}

}  // namespace vantile
