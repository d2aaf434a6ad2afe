// PNG files written through libpng's own writer, for the tests, the fuzzing seeds and the
// benchmarks: the forms the encoder never produces (palettes, greys, 16-bit samples, interlacing),
// chunks of any kind around the image data, and pictures too large to hold, whose rows are made as
// libpng asks for them.
#pragma once

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace png_test {

using Bytes = std::vector<std::uint8_t>;

// A chunk written as given (its type and data; libpng adds the length and the checksum).
struct RawChunk {
  std::string type;
  Bytes data;
};

struct PngSpec {
  int width = 0, height = 0, bitDepth = 8, colorType = PNG_COLOR_TYPE_RGB;
  bool interlaced = false;
  std::vector<Bytes> rows;  // samples as stored (16-bit ones big-endian), packed for depths below 8
  std::vector<png_color> palette;
  Bytes transparency;  // alpha of the first palette entries
  std::vector<RawChunk> chunksBeforeData = {};
  std::vector<RawChunk> chunksAfterData = {};
};

// Row Y's samples, as PngSpec::rows holds them, into Row.
using RowSource = std::function<void(int Y, Bytes& Row)>;

inline void Append(png_structp png, png_bytep data, size_t size) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

inline void WriteRawChunks(png_structp png, const std::vector<RawChunk>& Chunks) {
  for (const RawChunk& chunk : Chunks)
    png_write_chunk(png, reinterpret_cast<png_const_bytep>(chunk.type.c_str()), chunk.data.data(), chunk.data.size());
}

// The file of Spec's header and chunks with the rows RowAt makes (asked for once per interlace pass).
inline Bytes WritePngRows(const PngSpec& Spec, const RowSource& RowAt) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, Append, nullptr);
  png_set_IHDR(png, info, png_uint_32(Spec.width), png_uint_32(Spec.height), Spec.bitDepth, Spec.colorType,
               Spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!Spec.palette.empty()) png_set_PLTE(png, info, Spec.palette.data(), int(Spec.palette.size()));
  if (!Spec.transparency.empty())
    png_set_tRNS(png, info, Spec.transparency.data(), int(Spec.transparency.size()), nullptr);
  png_write_info(png, info);
  WriteRawChunks(png, Spec.chunksBeforeData);
  const int passes = png_set_interlace_handling(png);
  Bytes row;
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < Spec.height; ++y) {
      RowAt(y, row);
      png_write_row(png, row.data());
    }
  WriteRawChunks(png, Spec.chunksAfterData);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

inline Bytes WritePng(const PngSpec& Spec) {
  return WritePngRows(Spec, [&Spec](int Y, Bytes& Row) { Row = Spec.rows[std::size_t(Y)]; });
}

// The data of a compressed text chunk (zTXt): Keyword, a zero byte, compression method 0 and Text
// deflated in the zlib format.
inline Bytes CompressedTextData(const std::string& Keyword, const std::string& Text) {
  Bytes data(Keyword.begin(), Keyword.end());
  data.insert(data.end(), {0, 0});
  uLongf size = compressBound(uLong(Text.size()));
  Bytes compressed(size);
  compress2(compressed.data(), &size, reinterpret_cast<const Bytef*>(Text.data()), uLong(Text.size()), 9);
  data.insert(data.end(), compressed.begin(), compressed.begin() + std::ptrdiff_t(size));
  return data;
}

}  // namespace png_test
