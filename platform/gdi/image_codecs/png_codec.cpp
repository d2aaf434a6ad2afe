#include "platform/gdi/image_codecs/png_codec.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "platform/gdi/image_codecs/byte_reader.h"
#include "platform/gdi/image_codecs/decode_cancel.h"

namespace gdi {
namespace {

static_assert(std::endian::native == std::endian::little, "BGRA bytes are read as 0xAARRGGBB");

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint64_t kBestDeflateRatio = 1032;

// The bytes of filtered rows that the compressed data must inflate to.
std::uint64_t FilteredSize(std::uint64_t width, std::uint64_t height, int bitsPerPixel) {
  return height * (1 + (width * std::uint64_t(bitsPerPixel) + 7) / 8);
}

// libpng's message of a failed read; a read fails only at the end of the file (or cancelled, which
// is told apart before).
CodecStatus PngStatusOf(const char* message) {
  return std::strstr(message, "end of data") || std::strstr(message, "Not enough") || std::strstr(message, "Read Error")
             ? CodecStatus::Truncated
             : CodecStatus::Corrupt;
}

// Owns libpng's state for one image; freeing twice (after png_image_finish_read) is harmless.
struct PngImage {
  png_image image;
  PngImage() {
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
  }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  template <class T>
  CodecResult<T> Failed() const {
    return CodecResult<T>::Failure(PngStatusOf(image.message), image.message);
  }
  template <class T, class Reader>
  CodecResult<T> Failed(const Reader& reader) const {
    if (reader.Cancelled()) return CodecResult<T>::Failure(CodecStatus::Cancelled, "PNG decoding cancelled");
    return Failed<T>();
  }
};

// The file's bytes as a stdio stream that libpng reads a block at a time, each block read only
// while no cancel reached the decoding (decode_cancel.h): a cancelled read fails, and libpng with it.
class CancellableReader {
 public:
  explicit CancellableReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    cookie_io_functions_t io{};
    io.read = &CancellableReader::Read;
    file_ = fopencookie(this, "r", io);
  }
  ~CancellableReader() {
    if (file_ != nullptr) std::fclose(file_);
  }
  CancellableReader(const CancellableReader&) = delete;
  CancellableReader& operator=(const CancellableReader&) = delete;

  std::FILE* File() const { return file_; }
  bool Cancelled() const { return cancelled_; }

 private:
  static ssize_t Read(void* cookie, char* buffer, std::size_t size) {
    auto* self = static_cast<CancellableReader*>(cookie);
    if (DecodeCancelled()) {
      self->cancelled_ = true;
      return -1;
    }
    const std::size_t n = std::min(size, self->bytes_.size() - self->offset_);
    std::memcpy(buffer, self->bytes_.data() + self->offset_, n);
    self->offset_ += n;
    return static_cast<ssize_t>(n);
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  bool cancelled_ = false;
  std::FILE* file_ = nullptr;
};

}  // namespace

std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> file) {
  ByteReader r(file);
  r.Seek(16);
  PngHeader header;
  header.width = r.U32BigEndian();
  header.height = r.U32BigEndian();
  const int depth = r.U8();
  const int colorType = r.U8();
  const int channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
  header.bitsPerPixel = depth * channels;
  if (!r.Ok()) return std::nullopt;
  return header;
}

namespace {

constexpr std::size_t kChunkFrame = 12;  // length, type and checksum around a chunk's data

struct PngChunk {
  std::size_t start;  // offset of its length field
  std::size_t end;    // offset just past its checksum
  std::uint32_t length;
  std::span<const std::uint8_t> type;
};

// Calls Visit for each chunk after the signature, in file order, up to the end chunk and while a
// whole chunk frame is left (bytes after the end chunk are no chunks).  Returns the first chunk whose claimed length runs past the end of the file (its end is the file's
// size); Visit is not called for it, nor for anything after it.
template <class Visit>
std::optional<PngChunk> ForEachPngChunk(std::span<const std::uint8_t> file, Visit visit) {
  ByteReader r(file);
  r.Seek(sizeof kSignature);
  while (r.Remaining() >= kChunkFrame) {
    PngChunk chunk{r.Offset(), file.size(), r.U32BigEndian(), {}};
    chunk.type = r.Bytes(4);
    if (chunk.length > r.Remaining() - 4) return chunk;
    r.Skip(std::size_t(chunk.length) + 4);
    chunk.end = r.Offset();
    visit(chunk);
    if (std::memcmp(chunk.type.data(), "IEND", 4) == 0) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PngChunkPastTheEnd(std::span<const std::uint8_t> file) {
  const std::optional<PngChunk> past = ForEachPngChunk(file, [](const PngChunk&) {});
  if (!past) return std::nullopt;
  std::string type(past->type.begin(), past->type.end());
  std::replace_if(type.begin(), type.end(), [](char c) { return c < 0x20 || c > 0x7E; }, '?');
  return "PNG chunk " + type + " at offset " + std::to_string(past->start) + " claims " +
         std::to_string(past->length) + " bytes, more than the " +
         std::to_string(file.size() - past->start - kChunkFrame) + " left in the file";
}

std::optional<std::vector<std::uint8_t>> WithoutPngTextChunks(std::span<const std::uint8_t> file) {
  std::optional<std::vector<std::uint8_t>> kept;
  std::size_t copiedUpTo = 0;
  bool header = true;
  ForEachPngChunk(file, [&](const PngChunk& chunk) {
    const bool first = std::exchange(header, false);
    const bool text = std::memcmp(chunk.type.data(), "tEXt", 4) == 0 ||
                      std::memcmp(chunk.type.data(), "zTXt", 4) == 0 || std::memcmp(chunk.type.data(), "iTXt", 4) == 0;
    if (!text || first) return;
    if (!kept) kept.emplace();
    kept->insert(kept->end(), file.begin() + std::ptrdiff_t(copiedUpTo), file.begin() + std::ptrdiff_t(chunk.start));
    copiedUpTo = chunk.end;
  });
  if (kept) kept->insert(kept->end(), file.begin() + std::ptrdiff_t(copiedUpTo), file.end());
  return kept;
}

bool IsPngSignature(std::span<const std::uint8_t> data) {
  return data.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), data.begin());
}

CodecResult<DecodedImage> DecodePng(std::span<const std::uint8_t> file, const DecodeLimits& limits) {
  using R = CodecResult<DecodedImage>;
  if (!IsPngSignature(file)) return R::Failure(CodecStatus::NotRecognised, "not a PNG file");
  if (std::optional<std::string> past = PngChunkPastTheEnd(file)) return R::Failure(CodecStatus::Truncated, *past);
  const std::optional<std::vector<std::uint8_t>> withoutText = WithoutPngTextChunks(file);
  if (withoutText) file = *withoutText;
  PngImage png;
  png_image& image = png.image;
  CancellableReader reader(file);
  if (reader.File() == nullptr) throw std::bad_alloc();
  if (!png_image_begin_read_from_stdio(&image, reader.File())) return png.Failed<DecodedImage>(reader);
  if (!limits.Allows(image.width, image.height))
    return R::Failure(CodecStatus::TooLarge, "PNG image larger than the decoding limits");
  // A file that began to read has its header chunk first.
  const int bits = ReadPngHeader(file)->bitsPerPixel;
  if (FilteredSize(image.width, image.height, bits) / kBestDeflateRatio > file.size())
    return R::Failure(CodecStatus::Truncated, "PNG data too short for the image size");
  image.format = PNG_FORMAT_BGRA;
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  DecodedImage out;
  out.width = int(image.width);
  out.height = int(image.height);
  out.sourceBitsPerPixel = bits;
  out.pixels.resize(std::size_t(out.width) * std::size_t(out.height));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), png_int_32(4 * image.width), nullptr))
    return png.Failed<DecodedImage>(reader);
  return R::Success(std::move(out));
}

EncodedBytes EncodePng(const DecodedImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
    return EncodedBytes::Failure(CodecStatus::InvalidArgument, "the pixels do not match the image size");
  const bool opaque =
      std::all_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t p) { return p >> 24 == 0xFF; });
  std::vector<std::uint8_t> samples;
  if (opaque) {
    samples.reserve(image.pixels.size() * 3);
    for (std::uint32_t p : image.pixels)
      for (int i = 0; i < 3; ++i) samples.push_back(std::uint8_t(p >> (8 * i)));
  }
  PngImage writer;
  png_image& png = writer.image;
  png.width = png_uint_32(image.width);
  png.height = png_uint_32(image.height);
  png.format = opaque ? PNG_FORMAT_BGR : PNG_FORMAT_BGRA;
  const void* buffer = opaque ? static_cast<const void*>(samples.data()) : image.pixels.data();
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, buffer, 0, nullptr))
    return writer.Failed<std::vector<std::uint8_t>>();
  bytes.resize(size);
  return EncodedBytes::Success(std::move(bytes));
}

}  // namespace gdi
