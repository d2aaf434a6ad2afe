// The PDF writer's image objects beside zlib alone: 100 distinct 1000 x 1000 pictures of 24 bits a
// pixel.  Side A writes each as an image object at the default level (the bitmap's pixels turned
// into RGB rows, compressed, the object's text around them); side B compresses the same pixels,
// already as RGB rows, with compress2 at level 6.  Figures: MB of RGB pixels a second, and the
// ratio (a plain program, so that the two sides alternate round by round).  Each side is timed by
// the processor time of its thread, which the other work of a shared machine disturbs less.
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/picture.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/devices/pdf/rp_pdf_xobject.h"
#include "report/devices/pdf/rp_pdf_xref.h"

namespace {

constexpr int kPictures = 100;
constexpr int kSide = 1000;
constexpr double kMegabytes = double(kPictures) * kSide * kSide * 3 / 1e6;

// A picture with smooth shading, edges and a little noise, different for each seed.
std::vector<Byte> PictureRows(int Seed) {
  std::vector<Byte> rgb(std::size_t(kSide) * kSide * 3);
  unsigned noise = 2463534242u + unsigned(Seed);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
      Byte* p = &rgb[(std::size_t(y) * kSide + std::size_t(x)) * 3];
      const bool band = ((x + Seed * 7) / 97 + y / 61) % 3 == 0;
      p[0] = Byte((x * 255 / kSide + Seed) + (noise & 7));
      p[1] = Byte((y * 255 / kSide) + (band ? 60 : 0) + ((noise >> 3) & 7));
      p[2] = Byte(((x + y) * 127 / kSide + Seed * 3) + ((noise >> 6) & 7));
    }
  return rgb;
}

std::unique_ptr<TrpDrawImage> PictureCommand(const std::vector<Byte>& Rows, int Index) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    auto* line = static_cast<Byte*>(bitmap.ScanLine(y));
    for (int x = 0; x < kSide; ++x) {   // bitmaps keep blue, green, red
      const Byte* p = &Rows[(std::size_t(y) * kSide + std::size_t(x)) * 3];
      line[x * 3] = p[2], line[x * 3 + 1] = p[1], line[x * 3 + 2] = p[0];
    }
  }
  auto command = std::make_unique<TrpDrawImage>(nullptr);
  TPicture picture;
  picture.SetGraphic(&bitmap);
  command->SetPicture(&picture);
  command->SetImageName("Picture" + std::to_string(Index));
  command->SetWidth(300000);
  command->SetHeight(300000);
  return command;
}

}  // namespace

int main() {
  std::vector<std::vector<Byte>> rows;
  std::vector<std::unique_ptr<TrpDrawImage>> commands;
  for (int i = 0; i < kPictures; ++i) {
    rows.push_back(PictureRows(i));
    commands.push_back(PictureCommand(rows.back(), i));
  }
  std::printf("%d pictures of %d x %d, 24 bits a pixel (%.0f MB of RGB); load %s\n", kPictures, kSide, kSide,
              kMegabytes, LoadAverage().c_str());
  std::size_t objectBytes = 0, zlibBytes = 0;
  auto imageObjects = [&] {
    const double start = ThreadCpuSeconds();
    TMemoryStream file;
    TrpPDFXref xref;
    xref.SetStream(&file);
    TrpPDFSettings settings;   // the default level, reuse on
    for (const auto& command : commands) AddImageDrawing(&xref, command.get(), &settings);
    objectBytes = 0;
    for (Integer i = 0; i < xref.ImageObjectCount(); ++i) objectBytes += xref.GetImageObject(i)->Text().size();
    return (ThreadCpuSeconds() - start) * 1000;
  };
  auto plainZlib = [&] {
    const double start = ThreadCpuSeconds();
    zlibBytes = 0;
    std::vector<Bytef> packed(compressBound(uLong(rows[0].size())));
    for (const auto& picture : rows) {
      uLongf size = uLongf(packed.size());
      compress2(packed.data(), &size, picture.data(), uLong(picture.size()), 6);
      zlibBytes += size;
    }
    return (ThreadCpuSeconds() - start) * 1000;
  };
  RunAlternatingSides(5, "image objects (CPU ms)", imageObjects, "compress2 level 6 (CPU ms)", plainZlib);
  std::printf("image objects %zu bytes, compress2 %zu bytes; MB/s = %.0f MB over the milliseconds above\n",
              objectBytes, zlibBytes, kMegabytes);
  return 0;
}
