// A minimal PNG encoder over zlib: one IHDR, one IDAT, IEND.
#include "render/png_file.h"

#include <zlib.h>

#include <string>

#include "platform/app_error.h"
#include "platform/replacing_file.h"

namespace vantile {
namespace {

void PutBe32(std::string& out, uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  const size_t type_at = out.size();
  out.append(type, 4);
  out += data;
  const auto* crc_from = reinterpret_cast<const Bytef*>(out.data() + type_at);
  PutBe32(out, static_cast<uint32_t>(crc32(0, crc_from, static_cast<uInt>(4 + data.size()))));
}

}  // namespace

void WritePng(const std::filesystem::path& file, const PixelImage& image) {
  std::string raw;
  raw.reserve(size_t(image.Height) * (1 + 3 * size_t(image.Width)));
  for (int y = 0; y < image.Height; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < image.Width; ++x) {
      const Rgb32 p = image.At(x, y);
      raw += static_cast<char>(p >> 16);
      raw += static_cast<char>(p >> 8);
      raw += static_cast<char>(p);
    }
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw AppError("Cannot compress the picture for " + file.string());
  }
  packed.resize(packed_size);

  std::string header;
  PutBe32(header, static_cast<uint32_t>(image.Width));
  PutBe32(header, static_cast<uint32_t>(image.Height));
  header +=
      std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace

  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", "");

  std::error_code error;
  auto out = ReplacingFile::Create(file, error);
  if (!out) throw FileError("Cannot create", file, error);
  out->Write(png);
  out->Commit();
}

}  // namespace vantile
