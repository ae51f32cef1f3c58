// SPDX-License-Identifier: GPL-3.0-or-later
// Reads back PNG files, checking every chunk's CRC, so that tests can look at their pixels: the
// 8-bit RGB that Vantile writes and the palette pictures (1, 2, 4 or 8 bits a pixel) that other
// programs write, without interlace or row filters.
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
  auto byte = [&](size_t at) { return uint8_t(png[at]); };
  auto be32 = [&](size_t at) {
    return (uint32_t(byte(at)) << 24) | (uint32_t(byte(at + 1)) << 16) |
           (uint32_t(byte(at + 2)) << 8) | byte(at + 3);
  };
  constexpr int Rgb8 = 2;
  constexpr int Indexed = 3;
  if (png.size() < 8 || png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return {};
  DecodedPng image;
  int depth = 0;
  int colour_type = -1;
  std::vector<uint32_t> palette;
  std::string packed;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = be32(at);
    if (length > png.size() - at - 12) return {};
    const auto* typed = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    if (crc32(0, typed, length + 4) != be32(at + 8 + length)) return {};
    const std::string type = png.substr(at + 4, 4);
    image.ChunkTypes.push_back(type);
    if (type == "IHDR") {
      if (length != 13) return {};
      image.Width = static_cast<int>(be32(at + 8));
      image.Height = static_cast<int>(be32(at + 12));
      depth = byte(at + 16);
      colour_type = byte(at + 17);
      const bool known =
          (colour_type == Rgb8 && depth == 8) ||
          (colour_type == Indexed && (depth == 1 || depth == 2 || depth == 4 || depth == 8));
      // Compression, filter method and interlace: only the plain forms.
      if (!known || png.compare(at + 18, 3, std::string(3, '\0')) != 0) return {};
    } else if (type == "PLTE") {
      if (length % 3 != 0) return {};
      for (size_t entry = at + 8; entry < at + 8 + length; entry += 3) {
        palette.push_back((uint32_t(byte(entry)) << 16) | (uint32_t(byte(entry + 1)) << 8) |
                          byte(entry + 2));
      }
    } else if (type == "IDAT") {
      packed += png.substr(at + 8, length);
    }
    at += 12 + length;
  }
  if (colour_type < 0 || image.Width <= 0 || image.Height <= 0) return {};
  if (colour_type == Indexed && palette.empty()) return {};
  const size_t bits = colour_type == Rgb8 ? 24 : size_t(depth);
  const size_t stride = 1 + (bits * size_t(image.Width) + 7) / 8;
  std::string raw(stride * image.Height, '\0');
  uLongf raw_size = raw.size();
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &raw_size,
                 reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK ||
      raw_size != raw.size()) {
    return {};
  }
  image.Rgb.reserve(size_t(image.Width) * image.Height);
  for (int y = 0; y < image.Height; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(raw.data() + y * stride);
    if (row[0] != 0) return {};  // a filtered row
    const uint8_t* pixels = row + 1;
    for (int x = 0; x < image.Width; ++x) {
      if (colour_type == Rgb8) {
        const uint8_t* p = pixels + 3 * x;
        image.Rgb.push_back((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
        continue;
      }
      // Pixels narrower than a byte fill it from its high bits down.
      const size_t bit = size_t(x) * depth;
      const unsigned index = (pixels[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
      if (index >= palette.size()) return {};
      image.Rgb.push_back(palette[index]);
    }
  }
  return image;
}

}  // namespace vantile
