// What decoding and encoding a screen-sized picture (1024 x 768) costs in each format: the
// decoders' row loops and our own GIF LZW decoder against the libraries' work.  Two pictures: a
// photo-like one (ramps with grain, hard for deflate) and a screenshot-like one (flat panels and
// lines, what PNG files of windows hold).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/image_codecs/bmp_codec.h"
#include "platform/gdi/image_codecs/gif_codec.h"
#include "platform/gdi/image_codecs/jpeg_codec.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "tests/support/gdi/gif_test_writer.h"

namespace {

// Times the codecs on pictures computed in memory, with pixels as 0xAARRGGBB words, row by row
// from the top. SharedPhoto and SharedScreen keep one copy of each picture for the whole process.
// A decode benchmark first makes a file from a picture, then passes the bytes to DecodeBench; an
// encode benchmark runs its own loop. Both end in Report, which counts pixels, so formats and
// directions compare on one scale.
constexpr int kWidth = 1024, kHeight = 768;

// Smooth ramps with a little deterministic grain, like a scanned picture.
gdi::DecodedImage Photo() {
  gdi::DecodedImage image;
  image.width = kWidth, image.height = kHeight;
  // Starting from the same value gives the same picture in every run.
  std::uint32_t grain = 1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // A linear congruential generator that relies on unsigned 32-bit wraparound.
      grain = grain * 1103515245 + 12345;
      // Takes bits 16 to 18, as the lowest bits of such a generator repeat after a few steps. The
      // first pixel gets grain 1103527590, so g = 6.
      const std::uint32_t g = (grain >> 16) & 7;
      // Pixel (0, 0) becomes 0xFF060600. At the right and bottom edges 255 plus grain passes 255
      // and the mask wraps it to a small value; blue has no grain and peaks at 1790 / 7 = 255.
      image.pixels.push_back(0xFF000000 | ((x / 4 + g) & 0xFF) << 16 | ((y / 3 + g) & 0xFF) << 8 |
                             ((x + y) / 7 & 0xFF));
    }
  return image;
}

// Grey panels with white fields and thin dark lines, like a window.
gdi::DecodedImage Screen() {
  gdi::DecodedImage image;
  image.width = kWidth, image.height = kHeight;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool panel = (x / 100 + y / 50) % 3 == 0, line = x % 200 < 2 || y % 24 == 0;
      // A line wins over a panel: (0, 0) is on both and becomes line grey, (2, 1) is panel and
      // (150, 1) is white.
      image.pixels.push_back(line ? 0xFF808080 : panel ? 0xFFD4D0C8 : 0xFFFFFFFF);
    }
  return image;
}

const gdi::DecodedImage& SharedPhoto() {
  // Built on the first call only; later calls return the same object, so a call inside a timed
  // loop costs next to nothing. Callers must copy it before changing it, as Indexed does.
  static const gdi::DecodedImage photo = Photo();
  return photo;
}

const gdi::DecodedImage& SharedScreen() {
  static const gdi::DecodedImage screen = Screen();
  return screen;
}

// Makes an 8-bit grey version of the photo in which pixels, indices and palette agree. The green
// byte serves as the index: 0xFF060600 gives index 6, whose palette entry is 0xFF060606.
gdi::DecodedImage Indexed() {
  gdi::DecodedImage image = SharedPhoto();
  image.sourceBitsPerPixel = 8;
  for (int i = 0; i < 256; ++i) image.palette.push_back(0xFF000000 | std::uint32_t(i) * 0x010101);
  for (std::uint32_t p : image.pixels) image.indices.push_back(std::uint8_t(p >> 8));
  // Must follow the loop that fills the indices, since it overwrites the pixels they are taken
  // from.
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = image.palette[image.indices[i]];
  return image;
}

std::vector<std::uint8_t> Gif() {
  const gdi::DecodedImage indexed = Indexed();
  gif_test::File file;
  file.width = kWidth, file.height = kHeight;
  // Drops the alpha byte, so the writer gets plain 24-bit colours.
  for (std::uint32_t c : indexed.palette) file.global.push_back(c & 0xFFFFFF);
  gif_test::Frame frame;
  frame.width = kWidth, frame.height = kHeight, frame.indices = indexed.indices;
  file.frames = {frame};
  return gif_test::Write(file);
}

// Call it after the timed loop, when the iteration count is final. One iteration is 786,432
// pixels.
void Report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
  state.SetLabel("items = pixels");
}

// The file is made in the caller's argument list, so encoding it is not timed, and the temporary
// behind the reference lives until this call returns.
template <class Decode>
void DecodeBench(benchmark::State& state, const std::vector<std::uint8_t>& file, Decode decode) {
  for (auto _ : state) benchmark::DoNotOptimize(decode(file));
  Report(state);
}

void BM_DecodeBmp24(benchmark::State& s) {
  DecodeBench(s, gdi::EncodeBmp(SharedPhoto(), 24).value, [](const auto& f) { return gdi::DecodeBmp(f); });
}
void BM_DecodeBmp32(benchmark::State& s) {
  DecodeBench(s, gdi::EncodeBmp(SharedPhoto(), 32).value, [](const auto& f) { return gdi::DecodeBmp(f); });
}
// Uses Indexed because the plain photo has no palette or indices.
void BM_DecodeBmp8(benchmark::State& s) {
  DecodeBench(s, gdi::EncodeBmp(Indexed(), 8).value, [](const auto& f) { return gdi::DecodeBmp(f); });
}
void BM_DecodePngScreen(benchmark::State& s) {
  DecodeBench(s, gdi::EncodePng(SharedScreen()).value, [](const auto& f) { return gdi::DecodePng(f); });
}
void BM_DecodePngPhoto(benchmark::State& s) {
  DecodeBench(s, gdi::EncodePng(SharedPhoto()).value, [](const auto& f) { return gdi::DecodePng(f); });
}
void BM_DecodeJpeg(benchmark::State& s) {
  DecodeBench(s, gdi::EncodeJpeg(SharedPhoto()).value, [](const auto& f) { return gdi::DecodeJpeg(f); });
}
void BM_DecodeGif(benchmark::State& s) {
  DecodeBench(s, Gif(), [](const auto& f) { return gdi::DecodeGif(f); });
}

void BM_EncodeBmp32(benchmark::State& state) {
  // The encoded result is created and destroyed in each pass, so its memory handling is part of
  // the time.
  for (auto _ : state) benchmark::DoNotOptimize(gdi::EncodeBmp(SharedPhoto(), 32));
  Report(state);
}
void BM_EncodePngScreen(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gdi::EncodePng(SharedScreen()));
  Report(state);
}
void BM_EncodePngPhoto(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gdi::EncodePng(SharedPhoto()));
  Report(state);
}
void BM_EncodeJpeg(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gdi::EncodeJpeg(SharedPhoto()));
  Report(state);
}

// Benchmarks run by default in the order registered here, so in a full run the decoders have built
// both shared pictures before an encoder's loop asks for them.
BENCHMARK(BM_DecodeBmp24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBmp32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBmp8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePngPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePngScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeGif)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeBmp32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodePngPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodePngScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
