// A recorded picture's file form beside the bitmap file of the same picture: a 1200 x 600
// recording (two inches by one at 600 dpi) saved 50 times as an enhanced metafile and 50 times as
// a 24-bit BMP, then each file read back 50 times into a drawable picture (the metafile's record
// decoded and played onto a new white bitmap; the BMP decoded into a new bitmap).  Both sides
// encode or decode the same 24-bit rows into memory streams; the metafile side adds its records
// and, reading, the playback pass.  A plain program, so that the sides alternate round by round;
// each side is timed by its thread's processor time.
#include <cstdio>
#include <memory>

#include "bench/support/bench_figures.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/pictures/metafile.h"

namespace {

constexpr Integer kBenchWidth = 1200;
constexpr Integer kBenchHeight = 600;
constexpr int kTimes = 50;

// A recording with stripes and an ellipse, so the rows are not uniform.
std::unique_ptr<TMetafile> BenchRecording() {
  auto picture = std::make_unique<TMetafile>();
  picture->SetWidth(kBenchWidth);
  picture->SetHeight(kBenchHeight);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  {
    TMetafileCanvas canvas(picture.get(), screen, "bench", "stripes");
    for (Integer x = 0; x < kBenchWidth; x += 40) {
      canvas.Brush()->SetColor(x % 80 == 0 ? clNavy : clTeal);
      canvas.FillRect(TRect{x, 0, x + 20, kBenchHeight});
    }
    canvas.Brush()->SetColor(clRed);
    canvas.Ellipse(100, 100, 1100, 500);
  }
  DeleteDC(screen);
  return picture;
}

// Processor milliseconds of kTimes runs of `Step`.
template <class Step>
double BenchCpuMilliseconds(Step&& step) {
  const double start = ThreadCpuSeconds();
  for (int i = 0; i < kTimes; ++i) step();
  return (ThreadCpuSeconds() - start) * 1000;
}

}  // namespace

int main() {
  auto recording = BenchRecording();
  TBitmap bitmap;  // the same picture at the depth the metafile stores
  bitmap.Assign(recording->Recording());
  bitmap.SetPixelFormat(pf24bit);
  TMemoryStream metafileFile, bitmapFile;
  recording->SaveToStream(&metafileFile);
  bitmap.SaveToStream(&bitmapFile);
  std::printf("%d x %d picture: enhanced metafile %lld bytes, BMP %lld bytes; %d files a round; load %s\n", kBenchWidth,
              kBenchHeight, static_cast<long long>(metafileFile.Size()), static_cast<long long>(bitmapFile.Size()),
              kTimes, LoadAverage().c_str());

  RunAlternatingSides(
      7, "save enhanced metafile (CPU ms)",
      [&] {
        return BenchCpuMilliseconds([&] {
          TMemoryStream out;
          recording->SaveToStream(&out);
        });
      },
      "save BMP (CPU ms)",
      [&] {
        return BenchCpuMilliseconds([&] {
          TMemoryStream out;
          bitmap.SaveToStream(&out);
        });
      });
  RunAlternatingSides(
      7, "read and play enhanced metafile (CPU ms)",
      [&] {
        return BenchCpuMilliseconds([&] {
          metafileFile.SetPosition(0);
          TMetafile read;
          read.LoadFromStream(&metafileFile);
        });
      },
      "read BMP (CPU ms)",
      [&] {
        return BenchCpuMilliseconds([&] {
          bitmapFile.SetPosition(0);
          TBitmap read;
          read.LoadFromStream(&bitmapFile);
          read.Canvas()->Handle();  // drawable, as the played metafile is
        });
      });
  return 0;
}
