// SPDX-License-Identifier: GPL-3.0-or-later
// A streaming PNG encoder over zlib: IHDR, PLTE for palette pictures, IDAT chunks as the
// compressed rows fill them, IEND.
#include "render/png_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/app_error.h"
#include "platform/replacing_file.h"

namespace vantile {
namespace {

// Compressed bytes per IDAT chunk: a small picture has one, a large one a chunk every so often.
constexpr size_t IdatSize = size_t{256} << 10;
constexpr size_t MaxPaletteSize = 256;

void PutBe32(std::string& out, uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

// Where the file's bytes go: a file on the disk, or bytes in memory.
struct PngSink {
  std::optional<ReplacingFile> File;
  std::string* Bytes = nullptr;

  void Write(std::string_view data) {
    if (Bytes) {
      Bytes->append(data);
    } else {
      File->Write(data);
    }
  }
};

void PutChunk(PngSink& out, const char* type, std::string_view data) {
  std::string head;
  PutBe32(head, static_cast<uint32_t>(data.size()));
  head.append(type, 4);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  // Without data crc32 would give its starting value instead of the type's CRC.
  if (!data.empty()) {
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
  }
  std::string tail;
  PutBe32(tail, static_cast<uint32_t>(crc));
  out.Write(head);
  out.Write(data);
  out.Write(tail);
}

}  // namespace

struct PngWriter::Stream {
  Stream(const std::filesystem::path& file, int width, int height, std::span<const Rgb32> palette)
      : File(file), Width(width), Height(height), Palette(palette.begin(), palette.end()) {}
  // Starts the file: the compressor, the header and the palette.
  void Start(PngCompression compression);
  ~Stream() {
    if (Deflating) deflateEnd(&Z);
  }

  // Compresses size bytes (or, with Z_FINISH, ends the stream), writing each IDAT chunk that
  // fills up.
  void Deflate(const unsigned char* data, size_t size, int flush) {
    Z.next_in = const_cast<Bytef*>(data);
    Z.avail_in = static_cast<uInt>(size);
    for (;;) {
      const int result = deflate(&Z, flush);
      if (result == Z_STREAM_ERROR) {
        throw AppError("Cannot compress the picture for " + File.string());
      }
      if (Z.avail_out == 0) {
        PutIdat();
        continue;
      }
      if (flush == Z_FINISH ? result == Z_STREAM_END : Z.avail_in == 0) return;
    }
  }

  void PutIdat() {
    const size_t filled = Packed.size() - Z.avail_out;
    if (filled > 0) {
      PutChunk(Out, "IDAT", std::string_view(reinterpret_cast<const char*>(Packed.data()), filled));
    }
    Z.next_out = Packed.data();
    Z.avail_out = static_cast<uInt>(Packed.size());
  }

  // The palette index of colour; runs of one colour ask for the same one again and again.
  uint8_t IndexOf(Rgb32 colour) {
    if (colour == LastColour) return LastIndex;
    const auto found = std::find(Palette.begin(), Palette.end(), colour);
    if (found == Palette.end()) throw std::logic_error("a pixel that the PNG palette lacks");
    LastColour = colour;
    LastIndex = static_cast<uint8_t>(found - Palette.begin());
    return LastIndex;
  }

  // One row of pixels after the filter byte 0, no filter.
  void PackRow(const Rgb32* in) {
    unsigned char* out = Row.data() + 1;
    if (Palette.empty()) {
      for (int x = 0; x < Width; ++x, out += 3) {
        out[0] = static_cast<unsigned char>(in[x] >> 16);
        out[1] = static_cast<unsigned char>(in[x] >> 8);
        out[2] = static_cast<unsigned char>(in[x]);
      }
    } else if (Bits == 4) {
      // The left pixel of a pair in the high half of its byte; an odd last one pairs with 0.
      for (int x = 0; x < Width; x += 2) {
        const uint8_t right = x + 1 < Width ? IndexOf(in[x + 1]) : 0;
        *out++ = static_cast<unsigned char>(IndexOf(in[x]) << 4 | right);
      }
    } else {
      for (int x = 0; x < Width; ++x) *out++ = IndexOf(in[x]);
    }
  }

  std::filesystem::path File;
  int Width;
  int Height;
  std::vector<Rgb32> Palette;  // empty for RGB
  int Bits = 8;                // per palette index
  int RowsAdded = 0;
  bool Finished = false;
  PngSink Out;
  z_stream Z{};
  bool Deflating = false;
  std::vector<unsigned char> Row;     // the filter byte and one row of pixels
  std::vector<unsigned char> Packed;  // the IDAT chunk being filled
  Rgb32 LastColour = 0;
  uint8_t LastIndex = 0;
};

PngWriter::PngWriter(const std::filesystem::path& file, int width, int height,
                     std::span<const Rgb32> palette, PngCompression compression)
    : stream_(std::make_unique<Stream>(file, width, height, palette)) {
  if (width < 1 || height < 1) throw std::logic_error("a PNG picture needs at least one pixel");
  if (palette.size() > MaxPaletteSize) throw std::logic_error("a PNG palette of over 256 colours");
  std::error_code error;
  std::optional<ReplacingFile> out = ReplacingFile::Create(file, error);
  if (!out) throw FileError("Cannot create", file, error);
  stream_->Out.File.emplace(std::move(*out));
  stream_->Start(compression);
}

PngWriter::PngWriter(std::string& bytes, int width, int height, std::span<const Rgb32> palette,
                     PngCompression compression)
    : stream_(std::make_unique<Stream>("PNG", width, height, palette)) {
  if (width < 1 || height < 1) throw std::logic_error("a PNG picture needs at least one pixel");
  if (palette.size() > MaxPaletteSize) throw std::logic_error("a PNG palette of over 256 colours");
  bytes.clear();
  stream_->Out.Bytes = &bytes;
  stream_->Start(compression);
}

void PngWriter::Stream::Start(PngCompression compression) {
  const int level =
      compression == PngCompression::Smallest ? Z_BEST_COMPRESSION : Z_DEFAULT_COMPRESSION;
  if (deflateInit(&Z, level) != Z_OK) {
    throw AppError("Cannot compress the picture for " + File.string());
  }
  Deflating = true;
  if (!Palette.empty()) {
    Bits = Palette.size() <= 16 ? 4 : 8;
    LastColour = Palette[0];
  }
  const size_t row_bytes = Palette.empty() ? 3 * size_t(Width) : (size_t(Width) * Bits + 7) / 8;
  Row.assign(1 + row_bytes, 0);
  Packed.resize(IdatSize);
  Z.next_out = Packed.data();
  Z.avail_out = static_cast<uInt>(Packed.size());

  constexpr char Rgb = 2;
  constexpr char Indexed = 3;
  std::string header;
  PutBe32(header, static_cast<uint32_t>(Width));
  PutBe32(header, static_cast<uint32_t>(Height));
  header += static_cast<char>(Palette.empty() ? 8 : Bits);
  header += Palette.empty() ? Rgb : Indexed;
  header += std::string(3, '\0');  // deflate, no filter, no interlace
  Out.Write(std::string_view("\x89PNG\r\n\x1a\n", 8));
  PutChunk(Out, "IHDR", header);
  if (!Palette.empty()) {
    std::string entries;
    for (const Rgb32 colour : Palette) {
      entries += static_cast<char>(colour >> 16);
      entries += static_cast<char>(colour >> 8);
      entries += static_cast<char>(colour);
    }
    PutChunk(Out, "PLTE", entries);
  }
}

PngWriter::~PngWriter() = default;

void PngWriter::AddRows(const PixelImage& image, int rows) {
  Stream& s = *stream_;
  if (s.Finished || image.Width != s.Width || rows < 0 || rows > image.Height ||
      rows > s.Height - s.RowsAdded) {
    throw std::logic_error("rows that do not fit the PNG picture");
  }
  for (int y = 0; y < rows; ++y) {
    s.PackRow(&image.Pixels[size_t(y) * image.Width]);
    s.Deflate(s.Row.data(), s.Row.size(), Z_NO_FLUSH);
  }
  s.RowsAdded += rows;
}

void PngWriter::Finish() {
  Stream& s = *stream_;
  if (s.RowsAdded != s.Height || s.Finished) {
    throw std::logic_error("the PNG picture lacks rows or is finished");
  }
  s.Finished = true;
  s.Deflate(nullptr, 0, Z_FINISH);
  s.PutIdat();
  PutChunk(s.Out, "IEND", {});
  if (s.Out.File) s.Out.File->Commit();
}

void WritePng(const std::filesystem::path& file, const PixelImage& image) {
  PngWriter png(file, image.Width, image.Height);
  png.AddRows(image, image.Height);
  png.Finish();
}

namespace {

// The palette of a picture's PNG. Without a cursor the cells show only their colours and, along
// the grid, the canvas's: the 16 always, the extended colours only when a cell has them, so that a
// picture of the 16 keeps its 4 bits a pixel.
std::vector<Rgb32> PicturePngPalette(const TArtPicture& picture, const ColorPalette& palette,
                                     const CanvasColors& colors) {
  std::vector<Rgb32> png_palette;
  const auto add = [&](Rgb32 colour) {
    if (std::find(png_palette.begin(), png_palette.end(), colour) == png_palette.end()) {
      png_palette.push_back(colour);
    }
  };
  for (size_t i = 0; i < std::min<size_t>(palette.Size(), BaseColorCount); ++i) {
    png_palette.push_back(ToRgb32(palette[i]));
  }
  std::array<bool, 256> used{};
  for (const TArtCell& cell : picture.Cells()) {
    used[cell.Fore % palette.Size()] = true;
    used[cell.Back % palette.Size()] = true;
  }
  for (size_t i = BaseColorCount; i < palette.Size(); ++i) {
    if (used[i]) add(ToRgb32(palette[i]));
  }
  add(colors.Window);
  return png_palette;
}

void AddPictureRows(PngWriter& png, const TArtPicture& picture, const GlyphFont& font,
                    const ColorPalette& palette, const CanvasColors& colors, GridLines grid,
                    int scale, int band_rows) {
  band_rows = std::clamp(band_rows, 1, picture.Rows());
  PixelImage band(picture.Cols() * GlyphWidth * scale, band_rows * GlyphHeight * scale);
  CellCache cache(font, palette);
  for (int row = 0; row < picture.Rows(); row += band_rows) {
    const int rows = std::min(band_rows, picture.Rows() - row);
    PaintRows(band, picture, row, rows, cache, colors, grid, scale);
    png.AddRows(band, rows * GlyphHeight * scale);
  }
  png.Finish();
}

}  // namespace

void WritePicturePng(const std::filesystem::path& file, const TArtPicture& picture,
                     const GlyphFont& font, const ColorPalette& palette, const CanvasColors& colors,
                     GridLines grid, int band_rows) {
  PngWriter png(file, picture.Cols() * GlyphWidth, picture.Rows() * GlyphHeight,
                PicturePngPalette(picture, palette, colors), PngCompression::Quick);
  AddPictureRows(png, picture, font, palette, colors, grid, 1, band_rows);
}

std::string PicturePngBytes(const TArtPicture& picture, const GlyphFont& font,
                            const ColorPalette& palette, const CanvasColors& colors, GridLines grid,
                            int scale) {
  scale = std::clamp(scale, 1, MaxPngScale);
  std::string bytes;
  PngWriter png(bytes, picture.Cols() * GlyphWidth * scale, picture.Rows() * GlyphHeight * scale,
                PicturePngPalette(picture, palette, colors), PngCompression::Quick);
  AddPictureRows(png, picture, font, palette, colors, grid, scale, PngBandRows);
  return bytes;
}

}  // namespace vantile
