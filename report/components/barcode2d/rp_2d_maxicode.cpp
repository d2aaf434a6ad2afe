#include "report/components/barcode2d/rp_2d_maxicode.h"

#include <cctype>
#include <cmath>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/int_text.h"
#include "report/components/barcode2d/rp_2d_escapes.h"
#include "report/components/barcode2d/rp_2d_maxicode_tables.h"
#include "report/components/barcode2d/rp_2d_reed_solomon.h"

PR_PUBLISH(TrpStMaxiCodeBarcode) {
  p.Property("AutoScale", &TrpStMaxiCodeBarcode::AutoScale, &TrpStMaxiCodeBarcode::SetAutoScale).Default(true);
  p.Property("CarrierCountryCode", &TrpStMaxiCodeBarcode::CarrierCountryCode,
             &TrpStMaxiCodeBarcode::SetCarrierCountryCode)
      .Default(0);
  p.Property("CarrierPostalCode", &TrpStMaxiCodeBarcode::CarrierPostalCode,
             &TrpStMaxiCodeBarcode::SetCarrierPostalCode);
  p.Property("CarrierServiceClass", &TrpStMaxiCodeBarcode::CarrierServiceClass,
             &TrpStMaxiCodeBarcode::SetCarrierServiceClass)
      .Default(0);
  p.Property("HorPixelsPerMM", &TrpStMaxiCodeBarcode::HorPixelsPerMM, &TrpStMaxiCodeBarcode::SetHorPixelsPerMM)
      .NoDefault();
  p.Property("Mode", &TrpStMaxiCodeBarcode::Mode, &TrpStMaxiCodeBarcode::SetMode).Default(cmMode4);
  p.Property("VerPixelsPerMM", &TrpStMaxiCodeBarcode::VerPixelsPerMM, &TrpStMaxiCodeBarcode::SetVerPixelsPerMM)
      .NoDefault();
}

namespace {

constexpr int kMaxiCodePad = 33;      // pad in sets A and B
constexpr int kMaxiCodePadE = 28;     // pad in set E
constexpr int kMaxiCodeLatchA = 58;   // from sets C, D, E
constexpr int kMaxiCodeShiftAB = 59;  // A to B, B to A, for one character
constexpr int kMaxiCodeLatchB = 63;   // and, from set B, latch A
constexpr int kMaxiCodeEci = 27;
constexpr int kMaxiCodeNs = 31;
// The shift to each of sets C, D, E; written twice it latches.
constexpr int kMaxiCodeShiftCde[kMaxiCodeSetCount] = {0, 0, 60, 61, 62};
// Message codewords the text may take: 84, in mode 5 68.
constexpr int kMaxiCodeMessageLimit = 84;
constexpr std::uint64_t kMaxiCodePostalMask = (std::uint64_t{1} << 30) - 1;  // mode 2 postal number
constexpr int kMaxiCodeEnhancedMessageLimit = 68;

// Round to nearest, halves to even.
int MaxiRound(double Value) { return static_cast<int>(std::nearbyint(Value)); }

// One unit of Code after the escapes are read: a character, or codewords written as they are.
struct MaxiCodeItem {
  bool Direct = false;
  int Ch = 0;
  int Codewords[5] = {};  // ECI and its designator of up to four
  int Count = 0;
};

MaxiCodeItem MaxiCharacter(long Code) { return MaxiCodeItem{false, static_cast<int>(Code < 0 ? 0 : Code & 0xFF)}; }

MaxiCodeItem MaxiDirect(std::initializer_list<int> Codewords) {
  MaxiCodeItem item;
  item.Direct = true;
  for (int codeword : Codewords) item.Codewords[item.Count++] = codeword & 63;
  return item;
}

// The ECI designator n as its codewords after the ECI codeword 27.
MaxiCodeItem MaxiEci(long N) {
  if (N < 32) return MaxiDirect({kMaxiCodeEci, static_cast<int>(N)});
  if (N < 1024) return MaxiDirect({kMaxiCodeEci, static_cast<int>(N >> 6 | 32), static_cast<int>(N & 63)});
  if (N < 32768) {
    return MaxiDirect(
        {kMaxiCodeEci, static_cast<int>(N >> 12 | 48), static_cast<int>(N % 4096 >> 6), static_cast<int>(N & 63)});
  }
  if (N > 999999) Raise2DBarcodeError(msg2DGliOutOfRange);
  return MaxiDirect({kMaxiCodeEci, static_cast<int>(N >> 18 | 56), static_cast<int>(N % 262144 >> 12),
                     static_cast<int>(N % 4096 >> 6), static_cast<int>(N & 63)});
}

// Reads Code into characters and direct codewords.
std::vector<MaxiCodeItem> MaxiReadCode(const std::string& Code) {
  std::vector<MaxiCodeItem> items;
  size_t i = 0;
  while (i < Code.size()) {
    if (Code[i] != '\\' || i + 1 >= Code.size()) {
      items.push_back(MaxiCharacter(static_cast<unsigned char>(Code[i++])));
      continue;
    }
    const char kind = Code[i + 1];
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(kind)));
    if (std::isdigit(static_cast<unsigned char>(kind))) {
      items.push_back(MaxiCharacter(EscapeDecimalField(Code, i + 1, 3)));
      i += 4;
    } else if (upper == 'C') {
      const long codeword = EscapeDecimalField(Code, i + 2, 2);
      items.push_back(MaxiDirect({static_cast<int>(codeword < 0 ? 0 : codeword)}));
      i += 4;
    } else if (upper == 'E' && i + 4 <= Code.size() && std::toupper(static_cast<unsigned char>(Code[i + 2])) == 'O' &&
               std::toupper(static_cast<unsigned char>(Code[i + 3])) == 'T') {
      items.push_back(MaxiCharacter(4));
      i += 4;
    } else if (upper == 'E' && EscapeDecimalField(Code, i + 2, 6) >= 0) {
      items.push_back(MaxiEci(EscapeDecimalField(Code, i + 2, 6)));
      i += 8;
    } else if ((upper == 'F' || upper == 'G' || upper == 'R' || upper == 'N') && i + 2 < Code.size() &&
               std::toupper(static_cast<unsigned char>(Code[i + 2])) == 'S') {
      items.push_back(upper == 'N' ? MaxiDirect({kMaxiCodeNs})
                                   : MaxiCharacter(upper == 'F'   ? 28
                                                   : upper == 'G' ? 29
                                                                  : 30));
      i += 3;
    } else if (upper == 'X') {
      items.push_back(MaxiCharacter(EscapeHexField(Code, i + 2)));
      i += 4;
    } else if (kind == '\\') {
      items.push_back(MaxiCharacter('\\'));
      i += 2;
    } else {
      items.push_back(MaxiCharacter('\\'));
      i += 1;
    }
  }
  return items;
}

}  // namespace

// Writes the message codewords of Code with the code-set switching choices of this symbol.
class TrpStMaxiCodeBarcode::Encoder {
 public:
  Encoder(std::array<std::uint8_t, kMessageCodewords>& Message, int& Length) : message_(Message), length_(Length) {}

  void Encode(const std::string& Code) {
    length_ = 0;
    const std::vector<MaxiCodeItem> items = MaxiReadCode(Code);
    for (size_t k = 0; k < items.size(); ++k) {
      const MaxiCodeItem& item = items[k];
      if (item.Direct) {
        for (int c = 0; c < item.Count; ++c) Put(item.Codewords[c]);
        continue;
      }
      const auto ch = static_cast<unsigned char>(item.Ch);
      if (MaxiCodeSetValue(set_, ch) < 0) {
        TMaxiCodeSet target = mcsA;
        while (MaxiCodeSetValue(target, ch) < 0) target = static_cast<TMaxiCodeSet>(target + 1);
        // The look-ahead is the character after the next one.
        const bool next = k + 2 < items.size() && !items[k + 2].Direct &&
                          MaxiCodeSetValue(set_, static_cast<unsigned char>(items[k + 2].Ch)) >= 0;
        Switch(target, next);
        Put(MaxiCodeSetValue(target, ch));
        continue;
      }
      Put(MaxiCodeSetValue(set_, ch));
    }
    Pad();
  }

 private:
  void Put(int Codeword) {
    if (length_ < kMessageCodewords) message_[length_] = static_cast<std::uint8_t>(Codeword);
    ++length_;
  }

  // Codewords that make Target's characters available: a shift (set stays) when the look-ahead
  // says the current set is wanted again and a shift exists, else a latch (Target becomes current).
  void Switch(TMaxiCodeSet Target, bool Next) {
    if (Target == mcsA || Target == mcsB) {
      if (set_ == mcsA || set_ == mcsB) {
        Put(Next ? kMaxiCodeShiftAB : kMaxiCodeLatchB);
        if (!Next) set_ = Target;
      } else {
        Put(Target == mcsA ? kMaxiCodeLatchA : kMaxiCodeLatchB);
        set_ = Target;
      }
      return;
    }
    Put(kMaxiCodeShiftCde[Target]);
    if (!Next) {
      Put(kMaxiCodeShiftCde[Target]);
      set_ = Target;
    }
  }

  void Pad() {
    if (length_ >= kMessageCodewords) return;
    if (set_ == mcsC || set_ == mcsD) {
      Put(kMaxiCodeLatchA);
      set_ = mcsA;
    }
    const int pad = set_ == mcsE ? kMaxiCodePadE : kMaxiCodePad;
    const int stored = length_;
    while (length_ < kMessageCodewords) Put(pad);
    length_ = stored;
  }

  std::array<std::uint8_t, kMessageCodewords>& message_;
  int& length_;
  TMaxiCodeSet set_ = mcsA;
};

TrpStMaxiCodeBarcode::TrpStMaxiCodeBarcode(TComponent* AOwner) : TrpStCustom2DBarcode(AOwner) {
  barWidth_ = 0;
  barHeight_ = 0;
  SetBounds(Left(), Top(), 121, 129);
  SetSizesForScreen();
  GenerateCodewords();
}

void TrpStMaxiCodeBarcode::SetMode(TStMaxiCodeMode Value) { WriteProperty(mode_, Value, true); }

void TrpStMaxiCodeBarcode::SetCarrierCountryCode(Integer Value) {
  WriteProperty(carrierCountryCode_, Value, CarrierMode());
}

void TrpStMaxiCodeBarcode::SetCarrierPostalCode(const std::string& Value) {
  WriteProperty(carrierPostalCode_, Value, CarrierMode());
}

void TrpStMaxiCodeBarcode::SetCarrierServiceClass(Integer Value) {
  WriteProperty(carrierServiceClass_, Value, CarrierMode());
}

// Without AutoScale the module width needs BarWidth or HorPixelsPerMM, the height BarHeight or
// VerPixelsPerMM.
void TrpStMaxiCodeBarcode::CheckSizesGiven(bool AutoScale, Integer BarWidth, Integer BarHeight, double Hor,
                                           double Ver) const {
  if (AutoScale) return;
  if (BarWidth == 0 && Hor == 0) Raise2DBarcodeError(msg2DHorizontalSizeRequired);
  if (BarHeight == 0 && Ver == 0) Raise2DBarcodeError(msg2DVerticalSizeRequired);
}

void TrpStMaxiCodeBarcode::SetAutoScale(bool Value) {
  CheckSizesGiven(Value, barWidth_, barHeight_, horPixelsPerMM_, verPixelsPerMM_);
  WriteProperty(autoScale_, Value, false);
}

void TrpStMaxiCodeBarcode::SetHorPixelsPerMM(double Value) {
  CheckSizesGiven(autoScale_, barWidth_, barHeight_, Value, verPixelsPerMM_);
  WriteProperty(horPixelsPerMM_, Value, false);
}

void TrpStMaxiCodeBarcode::SetVerPixelsPerMM(double Value) {
  CheckSizesGiven(autoScale_, barWidth_, barHeight_, horPixelsPerMM_, Value);
  WriteProperty(verPixelsPerMM_, Value, false);
}

void TrpStMaxiCodeBarcode::SetBarWidth(Integer Value) {
  CheckSizesGiven(autoScale_, Value, barHeight_, horPixelsPerMM_, verPixelsPerMM_);
  TrpStCustom2DBarcode::SetBarWidth(Value);
}

void TrpStMaxiCodeBarcode::SetBarHeight(Integer Value) {
  CheckSizesGiven(autoScale_, barWidth_, Value, horPixelsPerMM_, verPixelsPerMM_);
  TrpStCustom2DBarcode::SetBarHeight(Value);
}

void TrpStMaxiCodeBarcode::SetSizes(Integer HorizontalDPI, Integer VerticalDPI) {
  if (autoScale_) {
    wh_ = HorizontalDPI * 1.003937 / 29;
    hh_ = VerticalDPI * 0.959449 / 29;
  } else {
    wh_ = barWidth_ != 0 ? barWidth_ : horPixelsPerMM_ * 27 / 29;
    hh_ = barHeight_ != 0 ? barHeight_ : MaxiRound(verPixelsPerMM_ * 25) / 29.0;
  }
  rowOverlap_ = -hh_ / 6;
  oddRowOffset_ = wh_ / 2;
}

void TrpStMaxiCodeBarcode::SetSizesForScreen() {
  Integer horizontal = 0, vertical = 0;
  GetCurrentResolution(horizontal, vertical);
  SetSizes(horizontal, vertical);
}

void TrpStMaxiCodeBarcode::ScaleForResolution(double X, double Y, Integer HorizontalDPI, Integer VerticalDPI) {
  TrpStCustom2DBarcode::ScaleForResolution(X, Y, HorizontalDPI, VerticalDPI);
  screenHorPixelsPerMM_ = horPixelsPerMM_;
  screenVerPixelsPerMM_ = verPixelsPerMM_;
  horPixelsPerMM_ *= X;
  verPixelsPerMM_ *= Y;
  SetSizes(HorizontalDPI, VerticalDPI);
}

void TrpStMaxiCodeBarcode::RestoreScreenResolution() {
  if (screenHorPixelsPerMM_ != 0 || screenVerPixelsPerMM_ != 0) {
    horPixelsPerMM_ = screenHorPixelsPerMM_;
    verPixelsPerMM_ = screenVerPixelsPerMM_;
    screenHorPixelsPerMM_ = screenVerPixelsPerMM_ = 0;
  }
  SetSizesForScreen();
}

Integer TrpStMaxiCodeBarcode::CalcBarCodeWidth(Integer) { return MaxiRound(30 * wh_ + wh_ / 2); }

Integer TrpStMaxiCodeBarcode::CalcBarCodeHeight(Integer) { return MaxiRound(33 * hh_ - 33 * hh_ / 6); }

void TrpStMaxiCodeBarcode::GenerateCodewords() {
  message_.fill(kMaxiCodePad);
  messageLength_ = 0;
  if (!Code().empty()) Encoder(message_, messageLength_).Encode(Code());
  const bool enhanced = mode_ == cmMode5;
  if (messageLength_ > (enhanced ? kMaxiCodeEnhancedMessageLimit : kMaxiCodeMessageLimit)) {
    Raise2DBarcodeError(msg2DCodeTooLarge);
  }

  symbol_.fill(0);
  const int secondaryData = enhanced ? 68 : 84;
  int next = 0;  // the next message codeword to place
  if (CarrierMode()) {
    PutCarrierMessage();
  } else {
    // Mode 6 too: its primary carries message codewords, as the standard lays it out.
    symbol_[0] = static_cast<std::uint8_t>(mode_ == cmMode4 ? 4 : enhanced ? 5 : 6);
    for (int i = 1; i <= 9; ++i) symbol_[i] = message_[next++];
  }
  for (int i = 0; i < secondaryData; ++i) symbol_[20 + i] = message_[next++];
  PutErrorCorrection(secondaryData);
}

// Symbol codewords 0-9 of modes 2 and 3: a 60-bit number filled from its low bits up, the mode in
// bits 0-3, the postal code from bit 4 (mode 2: 30 bits of number and 6 of digit count; mode 3: six
// code set A characters, the first the most significant), country code from bit 40, class of
// service from bit 50; codeword i is bits 6i to 6i + 5.
// Mode 2 when the postal code is digits only (an empty one too), else 3, whichever carrier mode
// was set.
void TrpStMaxiCodeBarcode::PutCarrierMessage() {
  const std::string& postal = carrierPostalCode_;
  bool digitsOnly = true;
  for (char ch : postal) digitsOnly = digitsOnly && std::isdigit(static_cast<unsigned char>(ch));
  const int mode = digitsOnly ? 2 : 3;
  std::uint64_t postalBits = 0;
  if (mode == 2) {
    // A number of the integer range: its low 30 bits (a tenth digit's high bits are lost), then
    // the digit count in 6 bits.
    Integer number = 0;
    if (!TryStrToInt(postal, number)) Raise2DBarcodeError(msg2DInvalidPostalCode);
    postalBits = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(number)) & kMaxiCodePostalMask) |
                 (static_cast<std::uint64_t>(postal.size()) & 63) << 30;
  } else {
    std::string padded = postal + "      ";
    for (int i = 0; i < 6; ++i) {
      const auto ch = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(padded[i])));
      int value = MaxiCodeSetValue(mcsA, ch);
      if (value < 0) value = MaxiCodeSetValue(mcsA, ' ');
      postalBits = postalBits << 6 | static_cast<std::uint64_t>(value);
    }
  }
  const std::uint64_t bits = static_cast<std::uint64_t>(mode) | postalBits << 4 |
                             static_cast<std::uint64_t>(carrierCountryCode_ & 1023) << 40 |
                             static_cast<std::uint64_t>(carrierServiceClass_ & 1023) << 50;
  for (int i = 0; i < 10; ++i) symbol_[i] = static_cast<std::uint8_t>(bits >> (6 * i) & 63);
}

// Checks of the primary (10 on codewords 0-9, placed 10-19) and of the secondary's even and odd
// halves, placed after the secondary data alternately, the even half's first.
void TrpStMaxiCodeBarcode::PutErrorCorrection(int SecondaryData) {
  MaxiCodeCheckCodewords(symbol_.data(), 10, 10, symbol_.data() + 10);
  const int half = SecondaryData / 2;
  const int checks = SecondaryData == 68 ? 28 : 20;
  for (int parity = 0; parity < 2; ++parity) {
    std::uint8_t data[42], check[28];
    for (int i = 0; i < half; ++i) data[i] = symbol_[20 + 2 * i + parity];
    MaxiCodeCheckCodewords(data, half, checks, check);
    for (int i = 0; i < checks; ++i) symbol_[20 + SecondaryData + 2 * i + parity] = check[i];
  }
}

void TrpStMaxiCodeBarcode::DrawBarcode() {
  TCanvas* canvas = BitmapCanvas();
  canvas->Brush()->SetColor(Color());
  canvas->Pen()->SetColor(Color());
  canvas->Pen()->SetWidth(1);
  const TRect rect = DrawingRect();

  std::array<bool, kMaxiCodeRows * kMaxiCodeColumns> dark{};
  for (std::uint16_t module : kMaxiCodeFixedDark) dark[module] = true;
  for (int k = 0; k < kMaxiCodeSymbolCodewords; ++k) {
    for (int b = 0; b < 6; ++b) {
      if (symbol_[k] >> (5 - b) & 1) dark[kMaxiCodeModuleOfBit[6 * k + b]] = true;
    }
  }

  const bool shrink = wh_ >= 4;
  const double e = (wh_ + 1) / 8 + 1;
  const int d = MaxiRound(shrink ? wh_ - e : wh_);
  const int c = MaxiRound(shrink ? hh_ - e : hh_);
  for (int i = 0; i < kMaxiCodeRows; ++i) {
    for (int j = 0; j < kMaxiCodeColumns; ++j) {
      if (!dark[i * kMaxiCodeColumns + j]) continue;
      const double x = j * wh_ + (i % 2 == 1 ? oddRowOffset_ : 0);
      const int y = MaxiRound(i * hh_ * 0.8660254);
      const int px = rect.Left + (shrink ? MaxiRound(x + e) : MaxiRound(x));
      const int py = rect.Top + (shrink ? MaxiRound(y + e) : y);
      if (d < 4 || c < 4) {
        FillModuleEllipse(TRect(px, py, px + d, py + c));
      } else {
        const TPoint hexagon[] = {{px + d / 2, py},     {px + d, py + c / 4}, {px + d, py + c - c / 4},
                                  {px + d / 2, py + c}, {px, py + c - c / 4}, {px, py + c / 4}};
        FillModulePolygon(hexagon, 6);
      }
    }
  }

  // The bull's-eye: three rings of pen width Wh - Hh/6 round the centre, largest first.
  const int cx = MaxiRound(14.5 * wh_) + rect.Left;
  const int cy = rect.Top + MaxiRound(16.5 * hh_ * 0.8660254);
  const int rings[3][2] = {{4 * MaxiRound(wh_), 4 * MaxiRound(hh_)},
                           {MaxiRound(2.5 * wh_), MaxiRound(2.5 * hh_)},
                           {MaxiRound(wh_), MaxiRound(hh_)}};
  for (const auto& ring : rings) {
    ModuleRing(TRect(cx - ring[0], cy - ring[1], cx + ring[0], cy + ring[1]), MaxiRound(wh_ + rowOverlap_));
  }
}
