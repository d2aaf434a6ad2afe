// Loading and painting a large PNG through the library's GDI+ picture class against the platform's
// own PNG picture, headless.
//
// A 1600 x 1200 PNG (a smooth gradient with alpha, written once by the platform's encoder) is
// loaded from a memory stream and painted stretched into 400 x 300 on a 32-bit bitmap:
//   - TkdPNGImage: LoadFromStream (the bytes copied into a global block kept with the image, decoded
//     by the GDI+ layer), painted by Draw (a GDI+ graphics object on the context and
//     GdipDrawImageRectRect);
//   - the platform side: TPngImage's LoadFromStream, painted by GdipDrawImageRect over the same
//     bytes loaded once as a GDI+ image (so the paint is the same drawing routine minus the
//     picture class around it).
// Each side runs 10 loads and 10 paints per round; rounds alternate which side goes first.  Times
// are the thread's processor time in milliseconds per load and per paint; the last lines give the
// medians and the ratios (library / platform).
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/support/bench_figures.h"
#include "controls/edit_controls/gdi_plus/kd_gdi_plus_api.h"
#include "controls/edit_controls/gdi_plus/kd_gdi_plus_classes.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/shims/gdiplus/global_stream.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/png_image.h"
#include "platform/user/clipboard/global_memory.h"

namespace {

constexpr int kWidth = 1600, kHeight = 1200, kRepeats = 10, kRounds = 5;
constexpr TRect kTarget{0, 0, 400, 300};

std::vector<std::uint8_t> PngFile() {
  gdi::DecodedImage image;
  image.width = kWidth;
  image.height = kHeight;
  image.pixels.resize(std::size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      image.pixels[std::size_t(y) * kWidth + x] =
          std::uint32_t(0x80 + (x + y) % 128) << 24 | std::uint32_t(x % 256) << 16 | std::uint32_t(y % 256) << 8 | 0x40;
  return gdi::EncodePng(image).value;
}

double Milliseconds(double cpuStart) { return (ThreadCpuSeconds() - cpuStart) * 1000.0; }

}  // namespace

int main() {
  IsGdiPlusAvailable();
  InitGdiPlusClasses();
  const std::vector<std::uint8_t> file = PngFile();
  TMemoryStream bytes;
  bytes.WriteBuffer(file.data(), Integer(file.size()));
  TBitmap target;
  target.SetPixelFormat(pf32bit);
  target.SetSize(kTarget.Right, kTarget.Bottom);
  HDC dc = target.Canvas()->Handle();

  // The platform side's GDI+ image over the same bytes, for its paints.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, file.size());
  std::memcpy(GlobalLock(block), file.data(), file.size());
  GlobalUnlock(block);
  TInterfacePtr<IStream> stream;
  CreateStreamOnHGlobal(block, TRUE, stream);
  GpImage* platformImage = nullptr;
  GdiPlus().GdipLoadImageFromStream(stream.get(), &platformImage);
  GpGraphics* graphics = nullptr;
  GdiPlus().GdipCreateFromHDC(dc, &graphics);

  std::printf("load average %s; %d x %d PNG of %zu bytes, painted into %d x %d\n", LoadAverage().c_str(), kWidth,
              kHeight, file.size(), kTarget.Right, kTarget.Bottom);
  TkdPNGImage library;
  TPngImage platform;
  std::printf("loading (ms per load):\n");
  RunAlternatingSides(
      kRounds, "TkdPNGImage",
      [&] {
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < kRepeats; ++i) {
          bytes.SetPosition(0);
          library.LoadFromStream(&bytes);
        }
        return Milliseconds(start) / kRepeats;
      },
      "TPngImage",
      [&] {
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < kRepeats; ++i) {
          bytes.SetPosition(0);
          platform.LoadFromStream(&bytes);
        }
        return Milliseconds(start) / kRepeats;
      });
  std::printf("painting stretched (ms per paint):\n");
  RunAlternatingSides(
      kRounds, "TkdPNGImage",
      [&] {
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < kRepeats; ++i) target.Canvas()->StretchDraw(kTarget, &library);
        return Milliseconds(start) / kRepeats;
      },
      "GdipDrawImageRect",
      [&] {
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < kRepeats; ++i)
          GdiPlus().GdipDrawImageRectI(graphics, platformImage, 0, 0, kTarget.Right, kTarget.Bottom);
        return Milliseconds(start) / kRepeats;
      });
  GdiPlus().GdipDeleteGraphics(graphics);
  GdiPlus().GdipDisposeImage(platformImage);
  return 0;
}
