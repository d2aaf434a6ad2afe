// Two-dimensional bar codes drawn at 600 dpi by TrpDraw2DBarCode beside a reference that does the
// least the same picture needs, the two sides alternating round by round.
//
// TrpDraw2DBarCode side: per symbol, DrawToCanvas on a 600-dpi canvas: a symbol object from the
// factory, the settings copied in, the data encoded, the check codewords, the layout and the
// picture rendered at 600 dpi into the symbol's bitmap and copied onto the canvas.
// Reference side: per symbol, from the symbol's data codewords (encoded once before timing), the
// check codewords by a textbook shift register over the generator's coefficients, the finished
// module grid from the same pattern and placement tables, and the same dark modules filled on the
// same canvas (PDF417 one rectangle per run of dark modules; MaxiCode one hexagon per module, the
// bull's-eye rings).  Neither side draws a caption.
// A third series measures the floor under any picture of the symbol's own: a bitmap of the symbol's
// size at 600 dpi made, filled with the background and copied onto the canvas, nothing drawn in it.
// Prints the median, lowest and highest processor seconds of the calling thread per side and the
// ratio of the medians.  Arguments: rounds (5), symbols of each kind per round (5000).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/ui/pictures/bitmap.h"
#include "report/components/barcode2d/rp_2d_draw_command.h"
#include "report/components/barcode2d/rp_2d_maxicode_tables.h"
#include "report/components/barcode2d/rp_2d_pdf417_tables.h"

namespace {

constexpr int kBenchDpi = 600;

// Data of Length mixed characters (capitals, small letters, digits, punctuation), differing by Seed.
std::string MixedData(int Seed, int Length) {
  static const std::string pieces[] = {"Invoice ", "INV-",  "2026/12/", "total ", "THB 1,234.56; ", "Bangkok ",
                                       "qty ",     "0042 ", "a@b.co ",  "Ref#",   "(paid) ",        "9876543210 "};
  std::string data;
  for (int i = 0; static_cast<int>(data.size()) < Length; ++i) data += pieces[(Seed * 7 + i * 5) % 12];
  data.resize(Length);
  data += std::to_string(Seed);
  return data;
}

// A canvas whose device says 600 pixels per inch, wide enough for the largest symbol.
std::unique_ptr<TBitmap> NewPrinterLikePage() {
  auto page = std::make_unique<TBitmap>();
  page->SetSize(4200, 3000);
  gdi::DeviceContext* dc = gdi::FindDC(page->Canvas()->Handle());
  gdi::DeviceCaps caps = dc->Caps();
  caps.logPixelsX = caps.logPixelsY = kBenchDpi;
  dc->SetCaps(caps);
  return page;
}

// Textbook Reed-Solomon: the generator (x - a^1) .. (x - a^n) by multiplying out, the checks by a
// shift register; Mul and Sub are the field's.
template <class Mul, class Sub>
std::vector<int> BenchGenerator(int N, int A, Mul mul, Sub sub) {
  std::vector<int> g{1};
  int root = 1;
  for (int j = 0; j < N; ++j) {
    root = mul(root, A);
    std::vector<int> next(g.size() + 1, 0);
    for (size_t k = 0; k < g.size(); ++k) {
      next[k + 1] = sub(next[k + 1], sub(0, g[k]));
      next[k] = sub(next[k], mul(g[k], root));
    }
    g = next;
  }
  return g;
}

template <class Mul, class Sub>
std::vector<int> BenchChecks(const std::vector<int>& Data, const std::vector<int>& G, Mul mul, Sub sub) {
  const int n = static_cast<int>(G.size()) - 1;
  std::vector<int> reg(n, 0);
  for (int d : Data) {
    const int feedback = sub(d, sub(0, reg[n - 1]));
    for (int k = n - 1; k > 0; --k) reg[k] = sub(reg[k - 1], mul(feedback, G[k]));
    reg[0] = sub(0, mul(feedback, G[0]));
  }
  std::vector<int> checks;
  for (int k = n - 1; k >= 0; --k) checks.push_back(sub(0, reg[k]));
  return checks;
}

int PrimeMul(int A, int B) { return A * B % 929; }
int PrimeSub(int A, int B) { return (A - B + 929) % 929; }
int BinaryMul(int A, int B) {
  int p = 0;
  for (; B; B >>= 1, A = (A << 1 & 64) ? ((A << 1) ^ 0x43) : A << 1) p ^= (B & 1) ? A : 0;
  return p;
}
int BinarySub(int A, int B) { return A ^ B; }

struct Pdf417Job {
  std::string data;
  std::vector<int> dataCodewords;  // descriptor and data, padding included
  int rows, columns, level;
  int left, top, rowHeight, module;  // where the symbol falls on the page at 600 dpi
};

struct MaxiJob {
  std::string data;
  std::vector<int> primary, even, odd;  // data codewords of the three Reed-Solomon blocks
  int left, top;
};

std::unique_ptr<TrpDraw2DBarCode> BenchCommand(Trp2DBarCodeType Type) {
  auto command = std::make_unique<TrpDraw2DBarCode>(nullptr);
  command->SetBarCodeType(Type);
  return command;
}

// Draws a row of modules (first module the most significant bit) from Pattern's Width bits.
void BenchRun(TCanvas* Canvas, int& X, int Top, int Bottom, int M, std::uint32_t Pattern, int Width) {
  for (int b = Width - 1; b >= 0;) {
    if (!(Pattern >> b & 1)) {
      --b;
      X += M;
      continue;
    }
    int run = 0;
    while (b >= 0 && (Pattern >> b & 1)) --b, ++run;
    Canvas->FillRect(TRect{X, Top, X + run * M, Bottom});
    X += run * M;
  }
}

double ReferencePdf417(TCanvas* Canvas, const std::vector<Pdf417Job>& Jobs, std::vector<std::vector<int>>& Generators) {
  double checksum = 0;
  Canvas->Brush()->SetColor(clBlack);
  for (const Pdf417Job& job : Jobs) {
    const std::vector<int> checks = BenchChecks(job.dataCodewords, Generators[job.level], PrimeMul, PrimeSub);
    std::vector<int> all = job.dataCodewords;
    all.insert(all.end(), checks.begin(), checks.end());
    for (int i = 0; i < job.rows; ++i) {
      const int cluster = i % 3, x = 30 * (i / 3), top = job.top + i * job.rowHeight;
      const int indicators[3] = {x + (job.rows - 1) / 3, x + 3 * job.level + (job.rows - 1) % 3, x + job.columns - 1};
      int px = job.left;
      BenchRun(Canvas, px, top, top + job.rowHeight, job.module, 0x1FEA8, 17);
      BenchRun(Canvas, px, top, top + job.rowHeight, job.module, kPdf417ClusterPatterns[cluster][indicators[cluster]],
               17);
      for (int j = 0; j < job.columns; ++j) {
        BenchRun(Canvas, px, top, top + job.rowHeight, job.module,
                 kPdf417ClusterPatterns[cluster][all[i * job.columns + j]], 17);
      }
      BenchRun(Canvas, px, top, top + job.rowHeight, job.module,
               kPdf417ClusterPatterns[cluster][indicators[(cluster + 2) % 3]], 17);
      BenchRun(Canvas, px, top, top + job.rowHeight, job.module, 0x3FA29, 18);
    }
    checksum += checks.back();
  }
  return checksum;
}

double ReferenceMaxiCode(TCanvas* Canvas, const std::vector<MaxiJob>& Jobs) {
  static const std::vector<int> g10 = BenchGenerator(10, 2, BinaryMul, BinarySub);
  static const std::vector<int> g20 = BenchGenerator(20, 2, BinaryMul, BinarySub);
  const double wh = kBenchDpi * 1.003937 / 29, hh = kBenchDpi * 0.959449 / 29, e = (wh + 1) / 8 + 1;
  const int d = static_cast<int>(std::nearbyint(wh - e)), c = static_cast<int>(std::nearbyint(hh - e));
  double checksum = 0;
  for (const MaxiJob& job : Jobs) {
    std::vector<int> symbol(144, 0);
    const std::vector<int> primaryChecks = BenchChecks(job.primary, g10, BinaryMul, BinarySub);
    const std::vector<int> evenChecks = BenchChecks(job.even, g20, BinaryMul, BinarySub);
    const std::vector<int> oddChecks = BenchChecks(job.odd, g20, BinaryMul, BinarySub);
    for (int i = 0; i < 10; ++i) symbol[i] = job.primary[i], symbol[10 + i] = primaryChecks[i];
    for (int i = 0; i < 42; ++i) symbol[20 + 2 * i] = job.even[i], symbol[21 + 2 * i] = job.odd[i];
    for (int i = 0; i < 20; ++i) symbol[104 + 2 * i] = evenChecks[i], symbol[105 + 2 * i] = oddChecks[i];
    bool dark[990] = {};
    for (int module : kMaxiCodeFixedDark) dark[module] = true;
    for (int k = 0; k < 144; ++k)
      for (int b = 0; b < 6; ++b)
        if (symbol[k] >> (5 - b) & 1) dark[kMaxiCodeModuleOfBit[6 * k + b]] = true;
    Canvas->Brush()->SetColor(clBlack);
    Canvas->Pen()->SetColor(clBlack);
    Canvas->Pen()->SetWidth(1);
    for (int i = 0; i < 33; ++i) {
      for (int j = 0; j < 30; ++j) {
        if (!dark[i * 30 + j]) continue;
        const double x = j * wh + (i % 2 ? wh / 2 : 0);
        const int y = static_cast<int>(std::nearbyint(i * hh * 0.8660254));
        const int px = job.left + static_cast<int>(std::nearbyint(x + e)),
                  py = job.top + static_cast<int>(std::nearbyint(y + e));
        const TPoint hexagon[] = {{px + d / 2, py},     {px + d, py + c / 4}, {px + d, py + c - c / 4},
                                  {px + d / 2, py + c}, {px, py + c - c / 4}, {px, py + c / 4}};
        Canvas->Polygon(hexagon, 6);
      }
    }
    const int cx = job.left + static_cast<int>(std::nearbyint(14.5 * wh));
    const int cy = job.top + static_cast<int>(std::nearbyint(16.5 * hh * 0.8660254));
    Canvas->Pen()->SetWidth(static_cast<int>(std::nearbyint(wh - hh / 6)));
    Canvas->Brush()->SetColor(clWhite);
    for (double r : {4.0, 2.5, 1.0}) {
      const int a = static_cast<int>(std::nearbyint(r * wh)), b = static_cast<int>(std::nearbyint(r * hh));
      Canvas->Ellipse(cx - a, cy - b, cx + a, cy + b);
    }
    checksum += evenChecks.back();
  }
  return checksum;
}

// A bitmap of each symbol's size at 600 dpi, filled with the background and drawn on the canvas.
void PictureFloor(TCanvas* Canvas, const std::vector<Pdf417Job>& Jobs) {
  for (const Pdf417Job& job : Jobs) {
    TBitmap picture;
    const int width = (2 * (17 * job.columns + 69) + 16) * kBenchDpi / 96;
    const int height = (8 * job.rows + 24) * kBenchDpi / 96;
    picture.SetSize(width, height);
    picture.Canvas()->Brush()->SetColor(clWhite);
    picture.Canvas()->FillRect(TRect{0, 0, width, height});
    Canvas->Draw(0, 0, &picture);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "barcode2d_vs_reference [ROUNDS [COUNT]]";
  const int rounds = PositiveArgument(argc, argv, 1, 5, usage);
  const int count = PositiveArgument(argc, argv, 2, 5000, usage);
  auto page = NewPrinterLikePage();
  TCanvas* canvas = page->Canvas();

  // The symbols' own encoding, once, gives the reference its data codewords and layouts.
  std::vector<Pdf417Job> pdfJobs;
  std::vector<std::vector<int>> generators;
  for (int level = 0; level <= 8; ++level) generators.push_back(BenchGenerator(2 << level, 3, PrimeMul, PrimeSub));
  for (int i = 0; i < count; ++i) {
    auto command = BenchCommand(bcPDF417);
    command->SetData(MixedData(i, 300));
    command->CalcSize();
    TrpStPDF417Barcode symbol(nullptr);
    command->CopyToSymbol(&symbol);
    const std::vector<std::uint16_t> all = symbol.SymbolCodewords();
    const int checks = 2 << symbol.Level();
    const std::vector<int> data(all.begin(), all.end() - checks);
    if (BenchChecks(data, generators[symbol.Level()], PrimeMul, PrimeSub) !=
        std::vector<int>(all.end() - checks, all.end())) {
      std::fprintf(stderr, "the reference's PDF417 checks differ from the symbol's\n");
      return 1;
    }
    Pdf417Job job{command->Data(),
                  {all.begin(), all.end() - checks},
                  symbol.Rows(),
                  symbol.Columns(),
                  symbol.Level(),
                  100,
                  100,
                  8 * kBenchDpi / 96,
                  2 * kBenchDpi / 96};
    pdfJobs.push_back(job);
  }
  std::vector<MaxiJob> maxiJobs;
  for (int i = 0; i < count; ++i) {
    TrpStMaxiCodeBarcode symbol(nullptr);
    symbol.SetCode(MixedData(i, 60));
    const std::vector<std::uint8_t> s = symbol.SymbolCodewords();
    MaxiJob job{symbol.Code(), {s.begin(), s.begin() + 10}, {}, {}, 100, 100};
    for (int k = 0; k < 42; ++k) job.even.push_back(s[20 + 2 * k]), job.odd.push_back(s[21 + 2 * k]);
    if (BenchChecks(job.even, BenchGenerator(20, 2, BinaryMul, BinarySub), BinaryMul, BinarySub)[0] != s[104]) {
      std::fprintf(stderr, "the reference's MaxiCode checks differ from the symbol's\n");
      return 1;
    }
    maxiJobs.push_back(job);
  }

  auto drawCommands = [&](Trp2DBarCodeType Type, const auto& Jobs) {
    auto command = BenchCommand(Type);
    for (const auto& job : Jobs) {
      command->SetData(job.data);
      command->CalcSize();
      command->DrawToCanvas(canvas, 0, 0);
    }
  };
  // A side of RunAlternatingSides: the processor milliseconds Work takes.
  auto timed = [](auto Work) {
    return [Work] {
      const double start = ThreadCpuSeconds();
      Work();
      return (ThreadCpuSeconds() - start) * 1000;
    };
  };
  const auto referencePdf417 = timed([&] { ReferencePdf417(canvas, pdfJobs, generators); });
  std::printf("%d PDF417 symbols of 300 mixed characters at %d dpi\n", count, kBenchDpi);
  RunAlternatingSides(rounds, "TrpDraw2DBarCode", timed([&] { drawCommands(bcPDF417, pdfJobs); }), "reference",
                      referencePdf417);
  std::printf("the floor of a picture of its own: %d bitmaps of the PDF417 symbols' size at %d dpi\n", count,
              kBenchDpi);
  RunAlternatingSides(rounds, "bitmap, fill, copy", timed([&] { PictureFloor(canvas, pdfJobs); }), "reference",
                      referencePdf417);
  std::printf("%d MaxiCode symbols (mode 4, 60 mixed characters) at %d dpi\n", count, kBenchDpi);
  RunAlternatingSides(rounds, "TrpDraw2DBarCode", timed([&] { drawCommands(bcMaxicode, maxiJobs); }), "reference",
                      timed([&] { ReferenceMaxiCode(canvas, maxiJobs); }));
  return 0;
}
