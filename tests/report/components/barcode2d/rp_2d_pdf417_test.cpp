#include "report/components/barcode2d/rp_2d_pdf417.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "report/components/barcode2d/rp_2d_pdf417_tables.h"

namespace {

std::unique_ptr<TrpStPDF417Barcode> NewPdf417(const std::string& Code) {
  auto symbol = std::make_unique<TrpStPDF417Barcode>(nullptr);
  symbol->SetCode(Code);
  return symbol;
}

// The data codewords after the length descriptor, up to the padding.
std::vector<int> Pdf417Data(const TrpStPDF417Barcode& Symbol) {
  const std::vector<std::uint16_t> all = Symbol.SymbolCodewords();
  std::vector<int> data(all.begin() + 1, all.begin() + all[0]);
  while (!data.empty() && data.back() == 900) data.pop_back();
  return data;
}

// The text of the E2DBarcodeError that F raises ("" when none).
template <class F>
std::string Pdf417Refusal(F&& Action) {
  try {
    Action();
  } catch (const E2DBarcodeError& e) {
    return e.Message();
  }
  return "";
}

// The symbol's codeword polynomial (first codeword the highest degree) at X, modulo 929.
int Pdf417PolynomialAt(const std::vector<std::uint16_t>& Codewords, int X) {
  long value = 0;
  for (int c : Codewords) value = (value * X + c) % 929;
  return static_cast<int>(value);
}

// Base-900 digits of a decimal number below 10^18, most significant first.
std::vector<int> Pdf417Base900(unsigned long long Value) {
  std::vector<int> digits;
  for (; Value != 0; Value /= 900) digits.insert(digits.begin(), static_cast<int>(Value % 900));
  return digits;
}

}  // namespace

TEST(Pdf417Symbol, StandardWorkedExample) {
  auto symbol = std::make_unique<TrpStPDF417Barcode>(nullptr);
  symbol->SetECCLevel(ecLevel1);
  symbol->SetNumRows(3);
  symbol->SetNumColumns(3);
  symbol->SetCode("PDF417");
  const std::vector<std::uint16_t> expected = {5, 453, 178, 121, 239, 452, 327, 657, 619};
  EXPECT_EQ(symbol->SymbolCodewords(), expected);
  EXPECT_EQ(symbol->Level(), 1);
}

TEST(Pdf417Symbol, CodewordPolynomialVanishesAtTheGeneratorRoots) {
  std::mt19937 random(417);
  for (int level = 0; level <= 8; ++level) {
    std::string code;
    const int length = 20 + static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) code += static_cast<char>(32 + random() % 200);
    auto symbol = NewPdf417(code);
    symbol->SetECCLevel(static_cast<TStPDF417ECCLevels>(level + 1));
    const std::vector<std::uint16_t> codewords = symbol->SymbolCodewords();
    ASSERT_EQ(static_cast<int>(codewords.size()), symbol->Rows() * symbol->Columns());
    const int checks = 2 << level;
    EXPECT_EQ(codewords[0], codewords.size() - checks);
    int root = 1;
    for (int j = 1; j <= checks; ++j) {
      root = root * 3 % 929;
      ASSERT_EQ(Pdf417PolynomialAt(codewords, root), 0) << "level " << level << " root 3^" << j;
    }
  }
}

TEST(Pdf417Symbol, ClusterPatternsHaveFourBarsAndSpacesInTheirCluster) {
  for (int k = 0; k < 3; ++k) {
    std::set<std::uint32_t> seen;
    for (int v = 0; v < 929; ++v) {
      const std::uint32_t pattern = kPdf417ClusterPatterns[k][v];
      ASSERT_EQ(pattern >> 16, 1u) << "starts with a bar";
      ASSERT_EQ(pattern & 1, 0u) << "ends with a space";
      std::vector<int> widths{1};
      for (int bit = 15; bit >= 0; --bit) {
        if ((pattern >> bit & 1) == (pattern >> (bit + 1) & 1)) {
          ++widths.back();
        } else {
          widths.push_back(1);
        }
      }
      ASSERT_EQ(widths.size(), 8u) << k << ":" << v;
      EXPECT_LE(*std::max_element(widths.begin(), widths.end()), 6);
      EXPECT_EQ((widths[0] - widths[2] + widths[4] - widths[6] + 9) % 9, 3 * k) << k << ":" << v;
      seen.insert(pattern);
    }
    EXPECT_EQ(seen.size(), 929u);
  }
}

TEST(Pdf417Symbol, CompactionModes) {
  // 14 digits: the last is never counted, so no numeric run; text, latched to Mixed.
  const auto fourteen = Pdf417Data(*NewPdf417("12345678901234"));
  EXPECT_EQ(std::count(fourteen.begin(), fourteen.end(), 902), 0);
  EXPECT_EQ(fourteen.front(), 28 * 30 + 1);  // ml, "1"
  EXPECT_EQ(fourteen.size(), 8u);            // 15 values, the last pair completed with 29
  EXPECT_EQ(fourteen.back(), 4 * 30 + 29);

  // 15 digits: one numeric group behind a leading 1.
  std::vector<int> fifteen = {902};
  for (int d : Pdf417Base900(1123456789012345ULL)) fifteen.push_back(d);
  EXPECT_EQ(Pdf417Data(*NewPdf417("123456789012345")), fifteen);

  // Six bytes of 128 and above: five bytes, then the last byte as a segment of its own.
  const std::string high = "\x80\x81\x82\x83\x84\x85";
  const std::vector<int> bytes = {901, 128, 129, 130, 131, 132, 901, 133};
  EXPECT_EQ(Pdf417Data(*NewPdf417(high)), bytes);

  // Six bytes followed by text: one group of six as five base-900 codewords after 924.
  const auto group = Pdf417Data(*NewPdf417(high + "ABCDEFG"));
  std::vector<int> sixBytes = {924};
  unsigned long long value = 0;
  for (unsigned char ch : high) value = value << 8 | ch;
  for (int d : Pdf417Base900(value)) sixBytes.push_back(d);
  sixBytes.push_back(900);
  EXPECT_EQ(std::vector<int>(group.begin(), group.begin() + 7), sixBytes);

  // The text sub-modes: lower latch, shift to Alpha for one letter, Punctuation shift.
  EXPECT_EQ(Pdf417Data(*NewPdf417("abCde")), (std::vector<int>{27 * 30 + 0, 1 * 30 + 27, 2 * 30 + 3, 4 * 30 + 29}));
  EXPECT_EQ(Pdf417Data(*NewPdf417("AB;CD")), (std::vector<int>{0 * 30 + 1, 29 * 30 + 0, 2 * 30 + 3}));
}

TEST(Pdf417Symbol, Escapes) {
  EXPECT_EQ(NewPdf417("\\065BCDEF")->SymbolCodewords(), NewPdf417("ABCDEF")->SymbolCodewords());
  EXPECT_EQ(NewPdf417("\\x41BCDEF")->SymbolCodewords(), NewPdf417("ABCDEF")->SymbolCodewords());
  const struct {
    const char* Code;
    std::vector<int> Data;
  } cases[] = {
      {"AB\\G000005CD", {0 * 30 + 1, 927, 5, 2 * 30 + 3}}, {"A\\G000900CD", {0 * 30 + 29, 926, 0, 0, 2 * 30 + 3}},
      {"AB\\G810900CD", {0 * 30 + 1, 925, 0, 2 * 30 + 3}}, {"AB\\C123CD", {0 * 30 + 1, 123, 2 * 30 + 3}},
      {"AB\\\\CD", {0 * 30 + 1, 29 * 30 + 5, 2 * 30 + 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(Pdf417Data(*NewPdf417(c.Code)), c.Data) << c.Code;
}

TEST(Pdf417Symbol, ErrorCorrectionLevelAndLayout) {
  // 78 letters are 39 codewords: 40 with the descriptor is level 2, one more is level 3.
  auto forty = NewPdf417(std::string(78, 'A'));
  EXPECT_EQ(forty->Level(), 2);
  auto fortyOne = NewPdf417(std::string(80, 'A'));
  EXPECT_EQ(fortyOne->Level(), 3);
  EXPECT_EQ(fortyOne->SymbolCodewords().size() - fortyOne->SymbolCodewords()[0], 16u);

  // "PDF417" is 5 codewords with level 2's 8 checks: 5 rows need 3 columns (15 - 8 > 5).
  auto rows = NewPdf417("PDF417");
  rows->SetNumRows(5);
  EXPECT_EQ(rows->Rows(), 5);
  EXPECT_EQ(rows->Columns(), 3);

  // One or two rows are laid out as three; the stored value stays.
  rows->SetNumRows(2);
  EXPECT_EQ(rows->NumRows(), 2);
  EXPECT_EQ(rows->Rows(), 3);

  // A large symbol never holds more than 928 codewords.
  auto large = NewPdf417(std::string(1200, '7'));
  EXPECT_LE(large->Rows() * large->Columns(), 928);
  EXPECT_EQ(Pdf417Refusal([] { NewPdf417(std::string(1100, '\xC0')); }), "Code too large for barcode");
  EXPECT_EQ(Pdf417Refusal([] { NewPdf417(std::string(6000, 'a')); }), "Code too large for barcode");
}

TEST(Pdf417Symbol, RefusedWritesLeaveTheSymbolAsItWas) {
  auto symbol = NewPdf417("PDF417");
  const std::vector<std::uint16_t> before = symbol->SymbolCodewords();
  const struct {
    const char* Text;
    std::function<void(TrpStPDF417Barcode&)> Write;
  } cases[] = {
      {"Invalid Number of columns", [](auto& s) { s.SetNumColumns(31); }},
      {"Invalid number of rows", [](auto& s) { s.SetNumRows(91); }},
      {"Bar Width cannot be less than one", [](auto& s) { s.SetBarWidth(0); }},
      {"Either BarHeight or BarHeightToWidth is required", [](auto& s) { s.SetBarHeight(0); }},
      {"BarHeightToWidth cannot be less than one", [](auto& s) { s.SetBarHeightToWidth(-1); }},
      {"Invalid Quiet Zone", [](auto& s) { s.SetQuietZone(-1); }},
      {"Invalid Codeword", [](auto& s) { s.SetCode("AB\\C999CD"); }},
      {"GLI value out of range", [](auto& s) { s.SetCode("AB\\G811800CD"); }},
      {"GLI value out of range", [](auto& s) { s.SetCode("AB\\G12ab56CD"); }},
      {"Code too large for barcode", [](auto& s) { s.SetCode(std::string(1100, '\xC0')); }},
  };
  for (const auto& c : cases) {
    auto fresh = NewPdf417("PDF417");
    EXPECT_EQ(Pdf417Refusal([&] { c.Write(*fresh); }), c.Text);
    EXPECT_EQ(fresh->Code(), "PDF417") << c.Text;
    EXPECT_EQ(fresh->SymbolCodewords(), before) << c.Text;
    EXPECT_EQ(fresh->NumColumns() <= 30 && fresh->NumRows() <= 90 && fresh->BarWidth() == 2 &&
                  fresh->BarHeight() >= 1 && fresh->QuietZone() == 8,
              true)
        << c.Text;
  }
  // With a row height to width ratio, BarHeight 0 is taken; below 0 is not.
  symbol->SetBarHeightToWidth(3);
  symbol->SetBarHeight(0);
  EXPECT_EQ(Pdf417Refusal([&] { symbol->SetBarHeight(-1); }), "Bar Height cannot be less than one");
  EXPECT_EQ(symbol->BarHeight(), 0);
}

TEST(Pdf417Symbol, DrawsRowsOfStartIndicatorsDataAndStop) {
  auto symbol = NewPdf417("PDF417");
  symbol->SetQuietZone(0);
  symbol->SetBarWidth(1);
  const Integer full = symbol->CalcBarCodeWidth(0);
  EXPECT_EQ(full, 17 * symbol->Columns() + 69);
  symbol->SetTruncated(true);
  EXPECT_EQ(symbol->CalcBarCodeWidth(0), full - 34);

  symbol->SetAlignment(taLeftJustify);
  TBitmap* picture = symbol->Bitmap();
  const TRect rect = symbol->DrawingRect();
  const Integer y = rect.Top + 1;
  TCanvas* canvas = picture->Canvas();
  // The start pattern: eight dark modules, then a light one.
  for (Integer x = 0; x < 8; ++x) EXPECT_EQ(canvas->Pixels(rect.Left + x, y), clBlack) << x;
  EXPECT_EQ(canvas->Pixels(rect.Left + 8, y), clWhite);
  // Truncated: one dark module closes the row, nothing after it.
  const Integer end = rect.Left + 17 * (symbol->Columns() + 2);
  EXPECT_EQ(canvas->Pixels(end, y), clBlack);
  EXPECT_EQ(canvas->Pixels(end + 1, y), clWhite);
  // The first data codeword (the length descriptor) in cluster 0.
  const std::uint32_t pattern = kPdf417ClusterPatterns[0][symbol->SymbolCodewords()[0]];
  for (int module = 0; module < 17; ++module) {
    const TColor expected = (pattern >> (16 - module) & 1) ? clBlack : clWhite;
    EXPECT_EQ(canvas->Pixels(rect.Left + 34 + module, y), expected) << module;
  }
}
