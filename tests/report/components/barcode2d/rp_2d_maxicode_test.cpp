#include "report/components/barcode2d/rp_2d_maxicode.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "report/components/barcode2d/rp_2d_maxicode_tables.h"

namespace {

std::unique_ptr<TrpStMaxiCodeBarcode> NewMaxiCode(const std::string& Code, TStMaxiCodeMode Mode = cmMode4) {
  auto symbol = std::make_unique<TrpStMaxiCodeBarcode>(nullptr);
  symbol->SetMode(Mode);
  symbol->SetCode(Code);
  return symbol;
}

std::vector<int> MaxiMessage(const TrpStMaxiCodeBarcode& Symbol, size_t Count) {
  const std::vector<std::uint8_t> all = Symbol.MessageCodewords();
  return {all.begin(), all.begin() + Count};
}

template <class F>
std::string MaxiRefusal(F&& Action) {
  try {
    Action();
  } catch (const E2DBarcodeError& e) {
    return e.Message();
  }
  return "";
}

// GF(64) from x^6 = x + 1, by its powers of x: exp[i] = x^i.
struct MaxiTestField {
  std::array<int, 63> exp{};
  std::array<int, 64> log{};
  MaxiTestField() {
    int value = 1;
    for (int i = 0; i < 63; ++i) {
      exp[i] = value;
      log[value] = i;
      value <<= 1;
      if (value & 64) value = (value & 63) ^ 3;
    }
  }
  int Mul(int A, int B) const { return A == 0 || B == 0 ? 0 : exp[(log[A] + log[B]) % 63]; }
  // The polynomial (first coefficient the highest degree) at x^Power.
  int At(const std::vector<int>& Poly, int Power) const {
    int value = 0;
    for (int c : Poly) value = Mul(value, exp[Power % 63]) ^ c;
    return value;
  }
};

}  // namespace

TEST(MaxiCodeSymbol, ErrorCorrectionVanishesAtTheGeneratorRoots) {
  const MaxiTestField field;
  std::mt19937 random(16023);
  for (TStMaxiCodeMode mode : {cmMode4, cmMode5}) {
    std::string code;
    for (int i = 0; i < 40; ++i) code += static_cast<char>('A' + random() % 26);
    const std::vector<std::uint8_t> s = NewMaxiCode(code, mode)->SymbolCodewords();
    const std::vector<int> primary(s.begin(), s.begin() + 20);
    for (int j = 1; j <= 10; ++j) EXPECT_EQ(field.At(primary, j), 0) << "primary root " << j;
    const int data = mode == cmMode5 ? 68 : 84, checks = mode == cmMode5 ? 28 : 20;
    for (int parity = 0; parity < 2; ++parity) {
      std::vector<int> half;
      for (int i = 0; i < data / 2; ++i) half.push_back(s[20 + 2 * i + parity]);
      for (int k = 0; k < checks; ++k) half.push_back(s[20 + data + 2 * k + parity]);
      for (int j = 1; j <= checks; ++j) EXPECT_EQ(field.At(half, j), 0) << mode << " half " << parity << " root " << j;
    }
  }
}

TEST(MaxiCodeSymbol, ModulePlacementCoversEveryCodewordBitOnce) {
  std::set<int> modules(std::begin(kMaxiCodeModuleOfBit), std::end(kMaxiCodeModuleOfBit));
  EXPECT_EQ(modules.size(), 864u);
  EXPECT_LT(*modules.rbegin(), kMaxiCodeRows * kMaxiCodeColumns);
  for (int fixed : kMaxiCodeFixedDark) EXPECT_EQ(modules.count(fixed), 0u) << fixed;
}

TEST(MaxiCodeSymbol, CodeSetsAndEscapes) {
  const struct {
    const char* Code;
    std::vector<int> Message;
  } cases[] = {
      // A lower-case letter among capitals: a shift when the character after the next is in set
      // A again, else a latch.
      {"ABcDE", {1, 2, 59, 3, 4, 5}},
      {"ABcde", {1, 2, 63, 3, 4, 5}},
      // Set C by shift for one character, by two shifts to stay; padding leaves C with a latch A.
      {"A\xC1"
       "BC",
       {1, 60, 1, 2, 3, 33}},
      {"A\xC1\xC2\xC3", {1, 60, 60, 1, 2, 3, 58, 33}},
      // FS, GS, RS in set A, EOT in set E (pads there are 28); NS as a codeword of its own.
      {"\\FS\\GS\\RS\\EOT", {28, 29, 30, 62, 62, 4, 28}},
      {"A\\NSB", {1, 31, 2, 33}},
      // ECI designators of one to four codewords.
      {"\\E000003A", {27, 3, 1}},
      {"\\E000100A", {27, 33, 36, 1}},
      {"\\E002000A", {27, 48, 31, 16, 1}},
      {"\\E100000A", {27, 56, 24, 26, 32, 1}},
      // Characters by number, direct codewords, backslashes.
      {"\\065\\x42\\C05", {1, 2, 5}},
      {"\\\\A\\", {63, 43, 63, 1, 63, 43, 33}},
  };
  for (const auto& c : cases) EXPECT_EQ(MaxiMessage(*NewMaxiCode(c.Code), c.Message.size()), c.Message) << c.Code;

  const std::vector<std::uint8_t> empty = NewMaxiCode("")->MessageCodewords();
  EXPECT_EQ(std::set<std::uint8_t>(empty.begin(), empty.end()), std::set<std::uint8_t>{33});
  EXPECT_EQ(MaxiRefusal([] { NewMaxiCode("\\E99999A"); }), "");
}

TEST(MaxiCodeSymbol, ModesAndCapacity) {
  // Carrier modes: 2 for a digits-only postal code, 3 otherwise, whichever of the two is set.
  auto carrier = NewMaxiCode("DATA", cmMode3);
  carrier->SetCarrierPostalCode("152382802");
  EXPECT_EQ(carrier->SymbolCodewords()[0] & 15, 2);
  carrier->SetMode(cmMode2);
  carrier->SetCarrierPostalCode("B1050");
  EXPECT_EQ(carrier->SymbolCodewords()[0] & 15, 3);
  // Ten digits still make a number: its high bits are lost from the 30-bit field, its digit count
  // follows (the 60 bits of codewords 0-9, six each from the low end).
  carrier->SetCarrierPostalCode("1234567890");
  std::uint64_t primary = 0;
  for (int i = 9; i >= 0; --i) primary = primary << 6 | carrier->SymbolCodewords()[i];
  EXPECT_EQ(primary & 15, 2u);
  EXPECT_EQ(primary >> 4 & ((1u << 30) - 1), 1234567890u - (1u << 30));
  EXPECT_EQ(primary >> 34 & 63, 10u);
  // The message begins the secondary; in mode 6, as in 4, the primary carries its first nine.
  EXPECT_EQ(carrier->SymbolCodewords()[20], 4);  // "D"
  const std::vector<std::uint8_t> six = NewMaxiCode("ABCDEFGHIJKL", cmMode6)->SymbolCodewords();
  EXPECT_EQ(six[0], 6);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(six[i], i) << i;
  EXPECT_EQ(six[20], 10);

  const struct {
    TStMaxiCodeMode Mode;
    int Fits;
  } capacity[] = {{cmMode4, 84}, {cmMode5, 68}, {cmMode6, 84}};
  for (const auto& c : capacity) {
    EXPECT_EQ(NewMaxiCode(std::string(c.Fits, 'A'), c.Mode)->MessageLength(), c.Fits);
    EXPECT_EQ(MaxiRefusal([&] { NewMaxiCode(std::string(c.Fits + 1, 'A'), c.Mode); }), "Code too large for barcode");
  }
}

TEST(MaxiCodeSymbol, RefusedWritesLeaveTheSymbolAsItWas) {
  const struct {
    const char* Text;
    std::function<void(TrpStMaxiCodeBarcode&)> Write;
  } cases[] = {
      {"Invalid Postal Code", [](auto& s) { s.SetCarrierPostalCode(""); }},
      {"Invalid Postal Code", [](auto& s) { s.SetCarrierPostalCode("99999999999"); }},  // beyond an integer
      {"Code too large for barcode", [](auto& s) { s.SetCode(std::string(85, 'A')); }},
      {"Horizontal size needs to be specified", [](auto& s) { s.SetAutoScale(false), s.SetHorPixelsPerMM(0); }},
      {"Vertical size needs to be specified", [](auto& s) { s.SetAutoScale(false), s.SetVerPixelsPerMM(0); }},
  };
  for (const auto& c : cases) {
    auto symbol = NewMaxiCode("KEEP", cmMode2);
    const std::vector<std::uint8_t> before = symbol->SymbolCodewords();
    EXPECT_EQ(MaxiRefusal([&] { c.Write(*symbol); }), c.Text);
    EXPECT_EQ(symbol->Code(), "KEEP") << c.Text;
    EXPECT_EQ(symbol->CarrierPostalCode(), "000000000") << c.Text;
    EXPECT_EQ(symbol->HorPixelsPerMM() * symbol->VerPixelsPerMM(), 16) << c.Text;
    EXPECT_EQ(symbol->SymbolCodewords(), before) << c.Text;
  }
}

TEST(MaxiCodeSymbol, ModuleSizesFollowTheResolution) {
  auto symbol = NewMaxiCode("SIZES");
  EXPECT_NEAR(symbol->ModuleWidth(), 3.32, 0.01);
  EXPECT_NEAR(symbol->ModuleHeight(), 3.18, 0.01);
  EXPECT_EQ(symbol->CalcBarCodeWidth(0), 101);

  // At the screen's size the modules are ellipses a little smaller than 4 pixels: every dark
  // module shows at its centre, never a hexagon's corner at the top of its box.
  TBitmap picture;
  Integer height = 0, width = 0;
  symbol->RenderToResolution(&picture, 600, height, width, 600);
  EXPECT_EQ(width, 121 * 600 / 96);
  EXPECT_EQ(height, 129 * 600 / 96);
  EXPECT_NEAR(symbol->ModuleWidth(), 3.32, 0.01);  // the screen's sizes again

  // Without auto scaling: pixels per millimetre, 27/29 of one for a module's width.
  symbol->SetAutoScale(false);
  symbol->SetHorPixelsPerMM(29);
  EXPECT_DOUBLE_EQ(symbol->ModuleWidth(), 27);
  symbol->SetBarWidth(10);
  EXPECT_DOUBLE_EQ(symbol->ModuleWidth(), 10);
}
