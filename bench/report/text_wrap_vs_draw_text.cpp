// The report's word wrapping beside the drawing layer's DrawText over the same texts, the two sides
// alternating round by round.
//
// 10,000 texts of 300 bytes (half Latin words, half Thai words, code page 874, blank-separated) in
// Tahoma 10 points at 600 dots per inch (an 83-pixel em), broken into a 60 mm column (1,417
// pixels).  Side A: TrpPlainText::WordWrap, each text into lines (a measuring canvas per call, as
// the report makes one).  Side B: DrawTextA with DT_CALCRECT | DT_WORDBREAK in the same width on
// one memory context.  Both measure the same font at the same pixel size and break at blanks;
// DrawText also breaks between Thai words, which only makes its lines shorter.  The box of side A
// is the column's pixels taken as screen pixels, so both sides lay out the same pixel widths.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/font.h"
#include "report/text/rp_plain_text.h"
#include "report/core/types/rp_units.h"

namespace {

constexpr int kTexts = 10000;
constexpr std::size_t kTextBytes = 300;
constexpr int kEmPixels = 83;          // 10 points at 600 dpi
constexpr int kColumnPixels = 1417;    // 60 mm at 600 dpi

std::vector<std::string> MakeTexts() {
  const std::vector<std::string> thai = {std::string("ภาษี"_cp874), std::string("เงินเดือน"_cp874),
                                         std::string("พนักงาน"_cp874), std::string("ที่อยู่"_cp874),
                                         std::string("ผู้ใหญ่"_cp874), std::string("ตำแหน่ง"_cp874)};
  std::mt19937 random(7);
  std::vector<std::string> texts;
  for (int i = 0; i < kTexts; ++i) {
    std::string text;
    while (text.size() < kTextBytes) {
      if (i % 2 == 0) {
        const int length = 2 + static_cast<int>(random() % 8);
        for (int k = 0; k < length; ++k) text += static_cast<char>('a' + random() % 26);
      } else {
        text += thai[random() % thai.size()];
      }
      text += ' ';
    }
    text.resize(kTextBytes);
    texts.push_back(text);
  }
  return texts;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = PositiveArgument(argc, argv, 1, 5, "text_wrap_vs_draw_text [ROUNDS]");
  const std::vector<std::string> texts = MakeTexts();

  TFont font;
  font.SetName("Tahoma");
  font.SetHeight(-kEmPixels);
  const Integer column = ToMMThousandths(static_cast<float>(kColumnPixels), utScreenPixels, 0, nullptr);

  HDC dc = CreateCompatibleDC(nullptr);
  HFONT hfont = CreateFontA(-kEmPixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
  HGDIOBJ old = SelectObject(dc, hfont);

  std::size_t wrapLines = 0, drawLines = 0;
  RunAlternatingSides(
      rounds, "TrpPlainText.WordWrap",
      [&] {
        const double start = ThreadCpuSeconds();
        TStringList lines;
        wrapLines = 0;
        for (const std::string& text : texts) {
          int position = 0;
          TrpPlainText::WordWrap(text, TRect{0, 0, column, 100000000}, taLeftJustified, false, &font, false, 0,
                                 nullptr, nullptr, position, &lines);
          wrapLines += static_cast<std::size_t>(lines.Count());
        }
        return (ThreadCpuSeconds() - start) * 1000;
      },
      "DrawTextA DT_CALCRECT|DT_WORDBREAK",
      [&] {
        const double start = ThreadCpuSeconds();
        drawLines = 0;
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        for (const std::string& text : texts) {
          TRect rect{0, 0, kColumnPixels, 0};
          DrawTextA(dc, text.data(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_WORDBREAK);
          drawLines += static_cast<std::size_t>(rect.Bottom / metrics.tmHeight);
        }
        return (ThreadCpuSeconds() - start) * 1000;
      });
  std::printf("lines: WordWrap %zu, DrawText %zu\n", wrapLines, drawLines);

  SelectObject(dc, old);
  DeleteObject(hfont);
  DeleteDC(dc);
  return 0;
}
