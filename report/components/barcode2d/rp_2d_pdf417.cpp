#include "report/components/barcode2d/rp_2d_pdf417.h"

#include <algorithm>
#include <functional>

#include "platform/classes/type_info/publisher.h"
#include "report/components/barcode2d/rp_2d_escapes.h"
#include "report/components/barcode2d/rp_2d_pdf417_tables.h"
#include "report/components/barcode2d/rp_2d_reed_solomon.h"
#include "report/core/types/rp_units.h"

PR_PUBLISH(TrpStPDF417Barcode) {
  p.Property("ECCLevel", &TrpStPDF417Barcode::ECCLevel, &TrpStPDF417Barcode::SetECCLevel).Default(ecAuto);
  p.Property("NumColumns", &TrpStPDF417Barcode::NumColumns, &TrpStPDF417Barcode::SetNumColumns).Default(0);
  p.Property("NumRows", &TrpStPDF417Barcode::NumRows, &TrpStPDF417Barcode::SetNumRows).Default(0);
  p.Property("Truncated", &TrpStPDF417Barcode::Truncated, &TrpStPDF417Barcode::SetTruncated).Default(false);
}

namespace {

// Mode latches and shifts of the symbol's codeword stream.
constexpr int kPdf417TextLatch = 900;
constexpr int kPdf417ByteLatch = 901;
constexpr int kPdf417NumericLatch = 902;
constexpr int kPdf417ByteLatchSix = 924;
// Text compaction's own values: the filler of a half pair.
constexpr int kPdf417TextPad = 29;
// Digits per numeric group: 44 digits behind a leading 1 stay below 900^15.
constexpr size_t kPdf417NumericGroup = 44;

// Start and stop patterns (17 and 18 modules, first module the most significant bit).
constexpr std::uint32_t kPdf417Start = 0x1FEA8;
constexpr std::uint32_t kPdf417Stop = 0x3FA29;

struct Pdf417Switch {
  int Codes[2];
  int Count;
};

// Sub-mode changes, [from][to]: the shift where one exists (Count 0 where none), and the latch.
constexpr Pdf417Switch kPdf417Shifts[kPdf417SubModeCount][kPdf417SubModeCount] = {
    {{{0}, 0}, {{0}, 0}, {{0}, 0}, {{29}, 1}},
    {{{27}, 1}, {{0}, 0}, {{0}, 0}, {{29}, 1}},
    {{{0}, 0}, {{0}, 0}, {{0}, 0}, {{29}, 1}},
    {{{0}, 0}, {{0}, 0}, {{0}, 0}, {{0}, 0}},
};
constexpr Pdf417Switch kPdf417Latches[kPdf417SubModeCount][kPdf417SubModeCount] = {
    {{{0}, 0}, {{27}, 1}, {{28}, 1}, {{28, 25}, 2}},
    {{{28, 28}, 2}, {{0}, 0}, {{28}, 1}, {{28, 25}, 2}},
    {{{28}, 1}, {{27}, 1}, {{0}, 0}, {{25}, 1}},
    {{{29}, 1}, {{29, 27}, 2}, {{29, 28}, 2}, {{0}, 0}},
};

bool Pdf417IsDigit(char Ch) { return Ch >= '0' && Ch <= '9'; }

}  // namespace

// Turns Code into codewords 1.. of the symbol (codeword 0 is left for the length descriptor).
class TrpStPDF417Barcode::Encoder {
 public:
  Encoder(std::string Data, std::uint16_t* Codewords, int& Count)
      : data_(std::move(Data)), codewords_(Codewords), count_(Count) {}

  void Encode() {
    size_t p = 0;
    bool first = true;
    while (p < data_.size()) {
      if (NumericRunAt(p)) {
        p = Numeric(p);
      } else if (TextRunAt(p)) {
        // Text is the starting mode: only a text segment after another one needs the latch.
        if (!first) Put(kPdf417TextLatch);
        p = Text(p);
      } else {
        p = Bytes(p);
      }
      first = false;
    }
  }

 private:
  // The run tests look at positions up to the second-to-last character: the last is never counted.
  size_t RunEnd() const { return data_.empty() ? 0 : data_.size() - 1; }

  bool NumericRunAt(size_t P) const {
    size_t q = P;
    while (q < RunEnd() && Pdf417IsDigit(data_[q])) ++q;
    return q - P > 13;
  }

  bool TextRunAt(size_t P) const {
    size_t q = P;
    while (q < RunEnd() && q - P < 6 && Pdf417TextCompactable(static_cast<unsigned char>(data_[q]))) ++q;
    return q - P == 6 || (q > P && q == RunEnd());
  }

  void Put(int Codeword) {
    if (count_ >= kMaxCodewords) Raise2DBarcodeError(msg2DCodeTooLarge);
    codewords_[count_++] = static_cast<std::uint16_t>(Codeword);
  }

  size_t Numeric(size_t P) {
    size_t end = P;
    while (end < data_.size() && Pdf417IsDigit(data_[end])) ++end;
    Put(kPdf417NumericLatch);
    for (size_t group = P; group < end; group += kPdf417NumericGroup) {
      PutBase900("1" + data_.substr(group, std::min(kPdf417NumericGroup, end - group)));
    }
    return end;
  }

  // A decimal number as base-900 codewords, most significant first.
  void PutBase900(std::string Decimal) {
    std::vector<int> digits;
    while (!Decimal.empty()) {
      std::string quotient;
      int remainder = 0;
      for (char ch : Decimal) {
        remainder = remainder * 10 + (ch - '0');
        if (!quotient.empty() || remainder / 900 != 0) quotient += static_cast<char>('0' + remainder / 900);
        remainder %= 900;
      }
      digits.push_back(remainder);
      Decimal = quotient;
    }
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) Put(*it);
  }

  size_t Bytes(size_t P) {
    size_t end = P;
    while (end < RunEnd() && (end == P || (!NumericRunAt(end) && !TextRunAt(end)))) ++end;
    // A byte segment ends before the last character, which then forms a segment of its own.
    if (end == P) end = P + 1;
    const size_t length = end - P;
    Put(length % 6 == 0 ? kPdf417ByteLatchSix : kPdf417ByteLatch);
    size_t i = P;
    for (; i + 6 <= end; i += 6) {
      std::uint64_t value = 0;
      for (size_t k = i; k < i + 6; ++k) value = value << 8 | static_cast<unsigned char>(data_[k]);
      int group[5];
      for (int k = 4; k >= 0; --k) {
        group[k] = static_cast<int>(value % 900);
        value /= 900;
      }
      for (int codeword : group) Put(codeword);
    }
    for (; i < end; ++i) Put(static_cast<unsigned char>(data_[i]));
    return end;
  }

  void PutTextValue(int Value) {
    if (pending_ < 0) {
      pending_ = Value;
    } else {
      Put(pending_ * 30 + Value);
      pending_ = -1;
    }
  }

  void FlushPair() {
    if (pending_ >= 0) PutTextValue(kPdf417TextPad);
  }

  void PutDirect(std::initializer_list<int> Codewords) {
    FlushPair();
    for (int codeword : Codewords) Put(codeword);
  }

  // Reads the escape at P: a character replaces the sequence in the data (true: encode data[P] as
  // it stands), or direct codewords are written and the sequence skipped (P moves past it).
  bool Escape(size_t& P) {
    const char kind = P + 1 < data_.size() ? data_[P + 1] : '\0';
    auto replace = [&](size_t Length, long Code) {
      data_.replace(P, std::min(Length, data_.size() - P), 1, static_cast<char>(Code < 0 ? 0 : Code & 0xFF));
      return true;
    };
    if (Pdf417IsDigit(kind)) return replace(4, EscapeDecimalField(data_, P + 1, 3));
    switch (kind) {
      case 'C':
      case 'c': {
        const long codeword = EscapeDecimalField(data_, P + 2, 3);
        PutDirect({codeword < 0 ? 0 : static_cast<int>(codeword)});
        P += 5;
        return false;
      }
      case 'G':
      case 'g': {
        const long gli = EscapeDecimalField(data_, P + 2, 6);
        if (gli < 0 || gli > 811799) Raise2DBarcodeError(msg2DGliOutOfRange);
        if (gli < 900) {
          PutDirect({927, static_cast<int>(gli)});
        } else if (gli < 810900) {
          PutDirect({926, static_cast<int>(gli / 900 - 1), static_cast<int>(gli % 900)});
        } else {
          PutDirect({925, static_cast<int>(gli - 810900)});
        }
        P += 8;
        return false;
      }
      case 'X':
      case 'x': return replace(4, EscapeHexField(data_, P + 2));
      case '\\': return replace(2, '\\');
      default: return true;  // a backslash of its own
    }
  }

  size_t Text(size_t P) {
    TPdf417SubMode mode = smAlpha;
    pending_ = -1;
    while (P < data_.size()) {
      if (data_[P] == '\\' && !Escape(P)) continue;
      const auto ch = static_cast<unsigned char>(data_[P]);
      if (!Pdf417TextCompactable(ch) || NumericRunAt(P)) break;
      if (Pdf417TextValue(mode, ch) < 0) {
        TPdf417SubMode target = smAlpha;
        while (Pdf417TextValue(target, ch) < 0) target = static_cast<TPdf417SubMode>(target + 1);
        // The look-ahead is the character after the next one.
        const bool next = P + 2 >= data_.size() || Pdf417TextValue(mode, static_cast<unsigned char>(data_[P + 2])) >= 0;
        const Pdf417Switch& shift = kPdf417Shifts[mode][target];
        if (next && shift.Count != 0) {
          PutTextValue(shift.Codes[0]);
          PutTextValue(Pdf417TextValue(target, ch));
          ++P;
          continue;
        }
        const Pdf417Switch& latch = kPdf417Latches[mode][target];
        for (int k = 0; k < latch.Count; ++k) PutTextValue(latch.Codes[k]);
        mode = target;
      }
      PutTextValue(Pdf417TextValue(mode, ch));
      ++P;
    }
    FlushPair();
    return P;
  }

  std::string data_;
  std::uint16_t* codewords_;
  int& count_;
  int pending_ = -1;
};

TrpStPDF417Barcode::TrpStPDF417Barcode(TComponent* AOwner) : TrpStCustom2DBarcode(AOwner) {
  SetBounds(Left(), Top(), 273, 81);
  GenerateCodewords();
}

void TrpStPDF417Barcode::SetECCLevel(TStPDF417ECCLevels Value) {
  WriteProperty(eccLevel_, static_cast<Integer>(Value) - 1, true);
}

void TrpStPDF417Barcode::SetNumColumns(Integer Value) {
  if (Value < 0 || Value > 30) Raise2DBarcodeError(msg2DInvalidColumns);
  WriteProperty(numColumns_, Value, true);
}

void TrpStPDF417Barcode::SetNumRows(Integer Value) {
  if (Value < 0 || Value > 90) Raise2DBarcodeError(msg2DInvalidRows);
  WriteProperty(numRows_, Value, true);
}

void TrpStPDF417Barcode::SetTruncated(bool Value) { WriteProperty(truncated_, Value, false); }

void TrpStPDF417Barcode::SetBarWidth(Integer Value) {
  if (Value < 1) Raise2DBarcodeError(msg2DBarWidthBelowOne);
  TrpStCustom2DBarcode::SetBarWidth(Value);
}

void TrpStPDF417Barcode::SetBarHeight(Integer Value) {
  if (Value < 1 && barHeightToWidth_ == 0 && !relativeBarHeight_) Raise2DBarcodeError(msg2DBarHeightOrRatioRequired);
  if (Value < 0) Raise2DBarcodeError(msg2DBarHeightBelowOne);
  TrpStCustom2DBarcode::SetBarHeight(Value);
}

void TrpStPDF417Barcode::SetBarHeightToWidth(Integer Value) {
  if (Value == 0 && barHeight_ == 0 && !relativeBarHeight_) Raise2DBarcodeError(msg2DBarHeightOrRatioRequired);
  TrpStCustom2DBarcode::SetBarHeightToWidth(Value);
}

void TrpStPDF417Barcode::SetRelativeBarHeight(bool Value) {
  if (!Value && barHeight_ == 0 && barHeightToWidth_ == 0) Raise2DBarcodeError(msg2DBarHeightOrRatioRequired);
  TrpStCustom2DBarcode::SetRelativeBarHeight(Value);
}

std::vector<std::uint16_t> TrpStPDF417Barcode::SymbolCodewords() const {
  return {codewords_.begin(), codewords_.begin() + rows_ * columns_};
}

// Sizes in 64 bits, saturated: modules and rows of any size never wrap the symbol round.
Integer TrpStPDF417Barcode::CalcBarCodeWidth(Integer) {
  return SaturatedLength(Int64{barWidth_} * (17 * Int64{columns_} + 35 + (truncated_ ? 0 : 34)));
}

Integer TrpStPDF417Barcode::CalcBarCodeHeight(Integer AvailableHeight) {
  if (relativeBarHeight_) return AvailableHeight;
  const Int64 rowHeight = barHeightToWidth_ != 0 ? Int64{barHeightToWidth_} * barWidth_ : barHeight_;
  return SaturatedLength(rowHeight * rows_);
}

void TrpStPDF417Barcode::GenerateCodewords() {
  codewords_.fill(kPdf417TextLatch);
  count_ = 1;
  if (!Code().empty()) Encoder(Code(), codewords_.data(), count_).Encode();

  if (eccLevel_ >= 0) {
    level_ = eccLevel_;
  } else {
    level_ = count_ <= 40 ? 2 : count_ <= 160 ? 3 : count_ <= 320 ? 4 : 5;
  }
  // A direct codeword from an escape may lie outside the 929 a symbol can draw.
  for (int i = 1; i < count_; ++i) {
    if (codewords_[i] > 928) Raise2DBarcodeError(msg2DInvalidCodeword);
  }
  const int checkCount = 2 << level_;
  ChooseLayout(count_, checkCount);
  const int dataCount = rows_ * columns_ - checkCount;
  codewords_[0] = static_cast<std::uint16_t>(dataCount);
  Pdf417CheckCodewords(codewords_.data(), dataCount, checkCount, codewords_.data() + dataCount);
}

// Rows and columns for Count codewords (descriptor included) and CheckCount check codewords:
// the first layout of the searched order that holds them within the 928 codewords a symbol may
// have.  Fewer than three rows are laid out as three.
void TrpStPDF417Barcode::ChooseLayout(int Count, int CheckCount) {
  const int fixedRows = numRows_ == 0 ? 0 : std::max<int>(numRows_, 3);
  const auto fits = [&](int Rows, int Columns, bool Strict) {
    const int room = Rows * Columns - CheckCount;
    return Rows * Columns <= kMaxSymbolCodewords && (Strict ? room > Count : room >= Count);
  };
  const auto accept = [&](int Rows, int Columns) {
    rows_ = Rows;
    columns_ = Columns;
  };
  if (fixedRows != 0 && numColumns_ != 0) {
    if (fits(fixedRows, numColumns_, false)) return accept(fixedRows, numColumns_);
  } else if (fixedRows != 0) {
    for (int k = 1; k <= 30; ++k) {
      if (fits(fixedRows, k, true)) return accept(fixedRows, k);
    }
  } else if (numColumns_ != 0) {
    for (int r = 3; r <= 90; ++r) {
      if (fits(r, numColumns_, true)) return accept(r, numColumns_);
    }
  } else {
    int columns = 1, rows = 3;
    for (;;) {
      if (columns * rows - CheckCount >= Count) {
        if (fits(rows, columns, false)) return accept(rows, columns);
        break;  // every later layout is larger still
      }
      if (rows == 90 && columns == 30) break;
      if (rows < 90) ++rows;
      if (columns < 30 && columns * rows - CheckCount < Count) ++columns;
    }
  }
  Raise2DBarcodeError(msg2DCodeTooLarge);
}

namespace {

// Draws the set bits of a Width-module pattern (first module the most significant bit) as dark
// rectangles M pixels wide from Top to Bottom through Fill, a run of dark modules as one rectangle.
void Pdf417DrawPattern(const std::function<void(const TRect&)>& Fill, Integer X, Integer Top, Integer Bottom, Integer M, std::uint32_t Pattern,
                       int Width) {
  int module = 0;
  while (module < Width) {
    if (!(Pattern >> (Width - 1 - module) & 1)) {
      ++module;
      continue;
    }
    const int first = module;
    while (module < Width && (Pattern >> (Width - 1 - module) & 1)) ++module;
    Fill(TRect{X + first * M, Top, X + module * M, Bottom});
  }
}

}  // namespace

void TrpStPDF417Barcode::DrawBarcode() {
  TCanvas* canvas = BitmapCanvas();
  canvas->Brush()->SetColor(Color());
  const TRect rect = DrawingRect();
  const Integer h = (rect.Bottom - rect.Top) / rows_;
  const Integer m = barWidth_;
  const Integer slot = 17 * m;
  const std::function<void(const TRect&)> fill = [this](const TRect& Module) { FillModule(Module); };
  // Encoding refused every codeword above 928, so each has a pattern.
  const auto patternOf = [](int Cluster, int Codeword) { return kPdf417ClusterPatterns[Cluster][Codeword]; };
  for (Integer i = 0; i < rows_; ++i) {
    const Integer top = rect.Top + i * h, bottom = top + h;
    const int cluster = i % 3;
    const int x = 30 * (i / 3);
    const int rowsPart = x + (rows_ - 1) / 3;
    const int levelPart = x + 3 * level_ + (rows_ - 1) % 3;
    const int columnsPart = x + columns_ - 1;
    const int left[3] = {rowsPart, levelPart, columnsPart};
    const int right[3] = {columnsPart, rowsPart, levelPart};
    Pdf417DrawPattern(fill, rect.Left, top, bottom, m, kPdf417Start, 17);
    Pdf417DrawPattern(fill, rect.Left + slot, top, bottom, m, patternOf(cluster, left[cluster]), 17);
    for (Integer j = 0; j < columns_; ++j) {
      Pdf417DrawPattern(fill, rect.Left + slot * (j + 2), top, bottom, m,
                        patternOf(cluster, codewords_[i * columns_ + j]), 17);
    }
    const Integer end = rect.Left + slot * (columns_ + 2);
    if (truncated_) {
      Pdf417DrawPattern(fill, end, top, bottom, m, 1, 1);
    } else {
      Pdf417DrawPattern(fill, end, top, bottom, m, patternOf(cluster, right[cluster]), 17);
      Pdf417DrawPattern(fill, end + slot, top, bottom, m, kPdf417Stop, 18);
    }
  }
}
