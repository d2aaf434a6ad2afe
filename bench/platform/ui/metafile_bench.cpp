// A recorded picture's file form against the bitmap file of the same picture: a 1200 x 600
// recording (two inches by one at 600 dpi) saved as an enhanced metafile and as a 24-bit BMP,
// and each read back into a drawable picture (the metafile played onto a white bitmap, the BMP
// decoded into one).  Both sides encode or decode the same 24-bit rows; the metafile side adds its
// records and the playback onto a fresh picture.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/classes/memory_stream.h"
#include "platform/gdi/dc.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/brush.h"
#include "platform/ui/colors.h"
#include "platform/ui/metafile.h"

namespace {

constexpr Integer kBenchWidth = 1200;
constexpr Integer kBenchHeight = 600;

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

void BM_RecordingSavedAsEnhancedMetafile(benchmark::State& state) {
  auto picture = BenchRecording();
  for (auto _ : state) {
    TMemoryStream out;
    picture->SaveToStream(&out);
    benchmark::DoNotOptimize(out.Memory());
  }
}
BENCHMARK(BM_RecordingSavedAsEnhancedMetafile)->Unit(benchmark::kMillisecond);

// The recording as a 24-bit bitmap, the depth the metafile stores.
std::unique_ptr<TBitmap> BenchBitmap() {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->Assign(BenchRecording()->Recording());
  bitmap->SetPixelFormat(pf24bit);
  return bitmap;
}

void BM_RecordingSavedAsBitmapFile(benchmark::State& state) {
  auto bitmap = BenchBitmap();
  for (auto _ : state) {
    TMemoryStream out;
    bitmap->SaveToStream(&out);
    benchmark::DoNotOptimize(out.Memory());
  }
}
BENCHMARK(BM_RecordingSavedAsBitmapFile)->Unit(benchmark::kMillisecond);

void BM_EnhancedMetafileReadAndPlayed(benchmark::State& state) {
  auto picture = BenchRecording();
  TMemoryStream file;
  picture->SaveToStream(&file);
  for (auto _ : state) {
    file.SetPosition(0);
    TMetafile read;
    read.LoadFromStream(&file);
    benchmark::DoNotOptimize(read.Recording());
  }
}
BENCHMARK(BM_EnhancedMetafileReadAndPlayed)->Unit(benchmark::kMillisecond);

void BM_BitmapFileRead(benchmark::State& state) {
  TMemoryStream file;
  BenchBitmap()->SaveToStream(&file);
  for (auto _ : state) {
    file.SetPosition(0);
    TBitmap read;
    read.LoadFromStream(&file);
    benchmark::DoNotOptimize(read.Canvas()->Handle());
  }
}
BENCHMARK(BM_BitmapFileRead)->Unit(benchmark::kMillisecond);

}  // namespace
