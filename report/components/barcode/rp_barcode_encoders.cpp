/*
 * Turns bar code data into a string with one character per pixel. EncodeBarCode ties a pattern
 * writer to the result's string and passes it to the encoder for the chosen type, which checks the
 * data, for some types completes it in place, and appends bars and spaces from the symbology
 * tables. Encoders return false for data they cannot take, while the writer stops and remembers
 * when the pattern grows too long. EncodeBarCode joins both outcomes at the end and drops a
 * half-written pattern.
 */
#include "report/components/barcode/rp_barcode_encoders.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/core/numbers/float_math.h"
#include "report/components/barcode/rp_barcode_tables.h"

namespace {

bool EncodersIsDigit(unsigned char Byte) { return Byte >= '0' && Byte <= '9'; }
bool EncodersAllDigits(std::string_view Text) {
  return std::all_of(Text.begin(), Text.end(), [](char c) { return EncodersIsDigit(static_cast<unsigned char>(c)); });
}
Integer EncodersDigit(char Character) { return Character - '0'; }

// Whole pixels of a module width; -1 when it is not finite or beyond any pattern.
Int64 EncodersPixels(double Width) {
  // The limit is tested before rounding, so a huge positive width never reaches the integer
  // conversion. A width that rounds below zero is caught by the writer's constructor.
  if (!std::isfinite(Width) || Width > static_cast<double>(kMaxBarPatternPixels)) return -1;
  return Round(Width);
}

// Appends runs of pixels up to kMaxBarPatternPixels; past that (or given an invalid width) it
// marks the pattern as too long and appends nothing more.
class EncodersPatternWriter {
 public:
  // The wide element is rounded from the unrounded product, not built from the rounded narrow one:
  // a module of 1.4 pixels with ratio 3 gives narrow 1 and wide 4, not 3.
  EncodersPatternWriter(std::string& Out, double ModulePixels, double WideRatio)
      : out_(Out), narrow_(EncodersPixels(ModulePixels)), wide_(EncodersPixels(ModulePixels * WideRatio)) {
    if (narrow_ < 0 || wide_ < 0) failed_ = true;
  }
  Int64 Narrow() const { return narrow_; }
  bool Failed() const { return failed_; }

  void Run(char Character, Int64 Count) {
    // Once failed, nothing more is added, so encoders need not check after each run. A count of 0,
    // from a module that rounds to nothing, is skipped without being a failure.
    if (failed_ || Count <= 0) return;
    if (out_.size() + static_cast<std::size_t>(Count) > kMaxBarPatternPixels) {
      failed_ = true;
      return;
    }
    out_.append(static_cast<std::size_t>(Count), Character);
  }
  // Modules: each '1' a bar module, '0' a space module, N pixels each.
  void Modules(std::string_view Modules) {
    for (char module : Modules) Run(module, narrow_);
  }
  // Elements alternating bar and space from a bar: '1' wide, '0' narrow.
  void Elements(std::string_view Elements) {
    // Each call starts again on a bar, so an odd number of elements must be followed by a space
    // from the caller, unless the symbol ends there.
    char character = '1';
    for (char element : Elements) {
      Run(character, element == '1' ? wide_ : narrow_);
      character = character == '1' ? '0' : '1';
    }
  }
  // Element widths in modules, alternating bar and space from a bar.
  void Widths(std::string_view Widths) {
    char character = '1';
    for (char width : Widths) {
      for (Integer i = 0; i < width - '0'; ++i) Run(character, narrow_);
      character = character == '1' ? '0' : '1';
    }
  }

 private:
  std::string& out_;
  Int64 narrow_;
  Int64 wide_;
  bool failed_ = false;
};

TrpUpcEanSet EncodersSetOf(char Letter) { return Letter == 'A' ? TrpUpcEanSet::A : TrpUpcEanSet::B; }

// Digits of Text in the sets Parities names (one letter each), or all in Set when Parities is empty.
void EncodersUpcEanDigits(EncodersPatternWriter& Writer, std::string_view Text, std::string_view Parities,
                          TrpUpcEanSet Set) {
  for (std::size_t i = 0; i < Text.size(); ++i) {
    Writer.Modules(UpcEanDigitModules(Parities.empty() ? Set : EncodersSetOf(Parities[i]), EncodersDigit(Text[i])));
  }
}

// A fixed-length UPC/EAN number: the last of Length digits is the check digit.  With Calc, a
// complete number's check digit is replaced and a short one gets one; false when the data is
// then not Length digits.
bool EncodersSettleCheckDigit(std::string& Data, std::size_t Length, bool Calc, Integer FirstWeight) {
  if (!EncodersAllDigits(Data)) return false;
  // Resizing removes the old check digit of a complete number and leaves a short one alone, so
  // settling twice gives the same data. For UPC-A, 03600029145 has the weighted sum 58 and becomes
  // 036000291452. Without Calc a complete number keeps whatever last digit it has.
  if (Calc && (Data.size() == Length || Data.size() == Length - 1)) {
    Data.resize(Length - 1);
    Data += WeightedCheckDigit(Data, FirstWeight);
  }
  return Data.size() == Length;
}

bool EncodeUpcA(EncodersPatternWriter& Writer, std::string& Data, bool Calc) {
  if (!EncodersSettleCheckDigit(Data, 12, Calc, 3)) return false;
  Writer.Modules(kUpcEanGuard);
  EncodersUpcEanDigits(Writer, std::string_view(Data).substr(0, 6), {}, TrpUpcEanSet::A);
  Writer.Modules(kUpcEanCentre);
  EncodersUpcEanDigits(Writer, std::string_view(Data).substr(6), {}, TrpUpcEanSet::C);
  Writer.Modules(kUpcEanGuard);
  return true;
}

bool EncodeUpcE(EncodersPatternWriter& Writer, std::string& Data, bool Calc) {
  if (!EncodersAllDigits(Data)) return false;
  // The check digit is that of the expanded UPC-A number: 123456 expands to 01234500006, whose
  // weighted sum is 45, so the data becomes 1234565.
  if (Calc && (Data.size() == 6 || Data.size() == 7)) {
    Data.resize(6);
    Data += WeightedCheckDigit(UpcEToUpcA(Data), 3);
  }
  if (Data.size() != 7) return false;
  Writer.Modules(kUpcEanGuard);
  // The check digit has no bars of its own; it selects which of the six digits use set A and which
  // set B.
  EncodersUpcEanDigits(Writer, std::string_view(Data).substr(0, 6), UpcENumberSystem0Parities(EncodersDigit(Data[6])),
                       TrpUpcEanSet::A);
  Writer.Modules(kUpcEEndGuard);
  return true;
}

bool EncodeEan13(EncodersPatternWriter& Writer, std::string& Data, bool Calc) {
  if (!EncodersSettleCheckDigit(Data, 13, Calc, 1)) return false;
  Writer.Modules(kUpcEanGuard);
  // The first digit gets no modules either: it is carried by the choice of sets for the six digits
  // after it.
  EncodersUpcEanDigits(Writer, std::string_view(Data).substr(1, 6), Ean13LeftParities(EncodersDigit(Data[0])),
                       TrpUpcEanSet::A);
  Writer.Modules(kUpcEanCentre);
  EncodersUpcEanDigits(Writer, std::string_view(Data).substr(7), {}, TrpUpcEanSet::C);
  Writer.Modules(kUpcEanGuard);
  return true;
}

bool EncodeEan8(EncodersPatternWriter& Writer, std::string& Data, bool Calc) {
  if (!EncodersSettleCheckDigit(Data, 8, Calc, 3)) return false;
  Writer.Modules(kUpcEanGuard);
  EncodersUpcEanDigits(Writer, std::string_view(Data).substr(0, 4), {}, TrpUpcEanSet::A);
  Writer.Modules(kUpcEanCentre);
  EncodersUpcEanDigits(Writer, std::string_view(Data).substr(4), {}, TrpUpcEanSet::C);
  Writer.Modules(kUpcEanGuard);
  return true;
}

bool EncodeInterleaved2of5(EncodersPatternWriter& Writer, std::string& Data, bool Calc) {
  if (!EncodersAllDigits(Data)) return false;
  // Digits are encoded in pairs, so only an odd count gets a check digit: 12345 has the weighted
  // sum 33 and becomes 123457. An even count is taken as complete, which also keeps settled data
  // unchanged.
  if (Calc && Data.size() % 2 == 1) Data += WeightedCheckDigit(Data, 3);
  if (Data.size() % 2 == 1) return false;
  Writer.Elements("0000");
  for (std::size_t i = 0; i < Data.size(); i += 2) {
    const std::string_view bars = Interleaved2of5Elements(EncodersDigit(Data[i]));
    const std::string_view spaces = Interleaved2of5Elements(EncodersDigit(Data[i + 1]));
    for (std::size_t e = 0; e < 5; ++e) {
      // One digit's elements go to the bars and the next digit's to the spaces between them. The
      // braces build a two-character string, so each call writes one bar and one space.
      Writer.Elements(std::string{bars[e], spaces[e]});
    }
  }
  Writer.Elements("100");
  return true;
}

// Code 39 and Codabar: each character's elements followed by a space of Gap pixels.
template <class Lookup>
bool EncodersCharacters(EncodersPatternWriter& Writer, std::string_view Text, Lookup ElementsOf, Int64 Gap) {
  for (char character : Text) {
    const std::string_view elements = ElementsOf(static_cast<char>(std::toupper(static_cast<unsigned char>(character))));
    if (elements.empty()) return false;
    Writer.Elements(elements);
    Writer.Run('0', Gap);
  }
  return true;
}

bool EncodeCode39(EncodersPatternWriter& Writer, std::string_view Data, double ModulePixels) {
  std::string text(Data);
  if (text.empty() || text.front() != '*') text.insert(text.begin(), '*');
  // A lone asterisk counts as the start only, hence the size test, and gets a second one as the
  // stop. Both go into a copy, so the caller's data does not gain them.
  if (text.size() == 1 || text.back() != '*') text += '*';
  const Int64 gap = EncodersPixels(ModulePixels * 2);
  return gap >= 0 && EncodersCharacters(Writer, text, Code39Elements, gap);
}

bool EncodeCodabar(EncodersPatternWriter& Writer, std::string_view Data) {
  // Start and stop letters must already be in Data, as nothing is added here. The gap after each
  // character is one narrow element.
  return EncodersCharacters(Writer, Data, CodabarElements, Writer.Narrow());
}

bool EncodePostnet(EncodersPatternWriter& Writer, std::string_view Data) {
  std::string digits;
  for (char character : Data) {
    if (character == '-') continue;
    if (!EncodersIsDigit(static_cast<unsigned char>(character))) return false;
    digits += character;
  }
  // Added whatever CalcCheckDigit says, and kept out of the caller's data: the digits of
  // 12345-6789 sum to 45, so 5 is added.
  digits += DigitSumCheckDigit(digits);
  const Int64 space = EncodersPixels(static_cast<double>(Writer.Narrow()) * 1.375);
  std::string bars = "1";
  for (char digit : digits) bars += PostnetBars(EncodersDigit(digit));
  bars += '1';
  for (std::size_t i = 0; i < bars.size(); ++i) {
    Writer.Run(bars[i] == '1' ? '2' : '1', Writer.Narrow());
    if (i + 1 < bars.size()) Writer.Run('0', space);
  }
  return true;
}

bool EncodeFim(EncodersPatternWriter& Writer, std::string_view Data) {
  const std::string_view positions = FimPositions(static_cast<char>(std::toupper(static_cast<unsigned char>(Data.front()))));
  if (positions.empty()) return false;
  // Every position takes two modules, the second always a space, so neighbouring bars never merge.
  for (char position : positions) Writer.Modules(std::string{position, '0'});
  return true;
}

bool EncodeMsi(EncodersPatternWriter& Writer, std::string_view Data, bool Calc) {
  if (!EncodersAllDigits(Data)) return false;
  std::string digits(Data);
  // The check digit goes into a local copy; in Data it would count as an ordinary digit and get
  // another check digit on the next encoding.
  if (Calc) digits += MsiCheckDigit(Data);
  Writer.Modules(kMsiStart);
  for (char digit : digits) {
    const Integer value = EncodersDigit(digit);
    for (Integer bit = 3; bit >= 0; --bit) Writer.Modules((value >> bit) & 1 ? kMsiBit1 : kMsiBit0);
  }
  Writer.Modules(kMsiStop);
  return true;
}

// Code 128's symbol values from data bytes, with the faults of the data as messages.
class EncodersCode128Reader {
 public:
  explicit EncodersCode128Reader(std::string_view Data) : data_(Data) {}

  // The values, start first; false with Message (and Character) set on a fault.
  bool Read(std::vector<Integer>& Values, Integer& Message, unsigned char& Character) {
    const unsigned char first = Byte(0);
    if (data_.empty() || first < kCode128StartA || first > kCode128StartC) return Fail(451, Message);
    set_ = static_cast<char>('A' + (first - kCode128StartA));
    Values.push_back(103 + (first - kCode128StartA));
    // The position is a member because SetCValue moves it on past the second digit of a pair.
    for (pos_ = 1; pos_ < data_.size(); ++pos_) {
      const unsigned char byte = Byte(pos_);
      // A shift swaps A and B for one byte only, while set_ stays as it was. Set C refuses a
      // shift, so a shifted byte always comes from set A or B.
      const char current = shifted_ ? (set_ == 'A' ? 'B' : 'A') : set_;
      const bool wasShift = shifted_;
      shifted_ = false;
      if (byte >= kCode128StartA && byte <= kCode128StartC) return Fail(452, Message);
      if (byte >= 211 && byte <= 242 && current != 'A') return Fail(454, Message);
      const Integer value = current == 'C' ? SetCValue(byte, Message) : SetABValue(byte, current, wasShift, Message);
      if (value < 0) {
        Character = byte;
        return false;
      }
      Values.push_back(value);
    }
    return true;
  }

 private:
  unsigned char Byte(std::size_t Index) const { return static_cast<unsigned char>(data_[Index]); }
  static bool Fail(Integer Number, Integer& Message) {
    Message = Number;
    return false;
  }

  Integer SetCValue(unsigned char Byte0, Integer& Message) {
    switch (Byte0) {
      case kCode128Fnc3: case kCode128Fnc2: case kCode128Shift: case kCode128CodeC: Message = 457; return -1;
      case kCode128CodeB: set_ = 'B'; return 100;
      case kCode128CodeA: set_ = 'A'; return 101;
      case kCode128Fnc1: return 102;
      default: break;
    }
    // Digits go two to a value, so 4 and 2 give 42. The length is tested first: a single byte left
    // at the end gives 455 even when it is not a digit.
    if (pos_ + 1 >= data_.size()) {
      Message = 455;
      return -1;
    }
    const unsigned char second = Byte(++pos_);
    if (!EncodersIsDigit(Byte0) || !EncodersIsDigit(second)) {
      Message = 456;
      return -1;
    }
    return (Byte0 - '0') * 10 + (second - '0');
  }

  Integer SetABValue(unsigned char Byte0, char Current, bool WasShift, Integer& Message) {
    // Shared by both sets: the letter A (65) gives 33 in either. The next range exists in set B
    // alone, where a (97) gives 65.
    if (Byte0 >= 32 && Byte0 <= 95) return Byte0 - 32;
    if (Byte0 >= 96 && Byte0 <= 127) {
      if (Current == 'B') return Byte0 - 32;
      Message = 453;
      return -1;
    }
    if (Byte0 >= 211 && Byte0 <= 242) return Byte0 - 211 + 64;
    switch (Byte0) {
      case kCode128Fnc3: return 96;
      case kCode128Fnc2: return 97;
      case kCode128Shift:
        if (WasShift) {
          Message = 458;
          return -1;
        }
        shifted_ = true;
        return 98;
      case kCode128CodeC: set_ = 'C'; return 99;
      case kCode128CodeB: if (Current == 'A') set_ = 'B'; return 100;
      case kCode128CodeA: if (Current == 'B') set_ = 'A'; return 101;
      case kCode128Fnc1: return 102;
      default: break;
    }
    // Bytes 0-31, 128-200 and 243-255 have no value outside set C: refused, not skipped, so the
    // symbol never reads as other data than the command holds.
    Message = 453;
    return -1;
  }

  std::string_view data_;
  std::size_t pos_ = 0;
  char set_ = 'B';
  bool shifted_ = false;
};

// Sets Result's message on a fault; Writer writes into Result's pattern.
bool EncodeCode128(EncodersPatternWriter& Writer, std::string& Data, bool AutoEncode, TrpBarCodeEncoding& Result) {
  // The caller's data is replaced even when reading it then fails.
  if (AutoEncode) Data = Code128AutoEncode(Data);
  std::vector<Integer> values;
  if (!EncodersCode128Reader(Data).Read(values, Result.Message, Result.Character)) return false;
  Integer sum = values.front();
  // The start counts with weight 1, the values after it with 1, 2, 3 and so on. Start B followed
  // by A gives 104 + 33 = 137, which leaves 34. Reducing sum and weight at each step keeps the
  // integers small for long data.
  for (std::size_t i = 1; i < values.size(); ++i) sum = (sum + values[i] * static_cast<Integer>(i % 103)) % 103;
  values.push_back(sum);
  for (Integer value : values) Writer.Widths(Code128Widths(value));
  Writer.Widths(kCode128Stop);
  return true;
}

// Automatic encoding: which sets can encode each byte, and which bytes go as set C units.
struct EncodersAutoByte {
  bool A = false;
  bool B = false;
  bool C = false;    // part of a digit pair, or FNC1
  bool Pair = false; // the first byte of a digit pair
};

std::vector<EncodersAutoByte> EncodersClassify(std::string_view Data) {
  std::vector<EncodersAutoByte> bytes(Data.size());
  for (std::size_t i = 0; i < Data.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(Data[i]);
    bytes[i].A = (b >= 32 && b <= 95) || b == kCode128Fnc3 || b == kCode128Fnc2 || b == kCode128CodeA ||
                 b == kCode128Fnc1 || (b >= 211 && b <= 242);
    bytes[i].B = (b >= 32 && b <= 127) || b == kCode128Fnc3 || b == kCode128Fnc2 || b == kCode128CodeB ||
                 b == kCode128Fnc1;
  }
  // Pairs are taken from the left without overlap: 12345 gives the pairs 12 and 34 and leaves 5
  // for set A or B.
  for (std::size_t i = 0; i < Data.size();) {
    const unsigned char b = static_cast<unsigned char>(Data[i]);
    if (i + 1 < Data.size() && EncodersIsDigit(b) && EncodersIsDigit(static_cast<unsigned char>(Data[i + 1]))) {
      bytes[i].C = bytes[i + 1].C = bytes[i].Pair = true;
      i += 2;
    } else {
      bytes[i].C = b == kCode128Fnc1;
      ++i;
    }
  }
  return bytes;
}

// The set to go on in from position From: the sets still possible for every byte read, stopping
// when one remains, at the end, or after the first byte while C is possible; C before A before B.
char EncodersChooseSet(const std::vector<EncodersAutoByte>& Bytes, std::size_t From) {
  // Each byte narrows the choice: for Ab the first allows A and B and the second only B, so B is
  // chosen. For AB both remain at the end and A wins.
  bool a = true, b = true, c = true;
  for (std::size_t i = From; i < Bytes.size(); ++i) {
    const bool na = a && Bytes[i].A, nb = b && Bytes[i].B, nc = c && Bytes[i].C;
    if (!na && !nb && !nc) {
      if (i == From) return 'B';  // no set takes it: set B, whose encoding refuses the byte
      break;  // keep the sets that covered the run before the byte
    }
    a = na, b = nb, c = nc;
    if (a + b + c == 1 || (i == From && c)) break;
    if (i + 1 == Bytes.size()) {
      a = Bytes[From].A, b = Bytes[From].B, c = Bytes[From].C;
    }
  }
  return c ? 'C' : a ? 'A' : b ? 'B' : 'B';
}

}  // namespace

std::string Code128AutoEncode(std::string_view Data) {
  std::string data;
  for (char character : Data) {
    const unsigned char b = static_cast<unsigned char>(character);
    // Old start, switch and shift bytes are removed and chosen afresh, so encoding the result
    // again gives the same data.
    if ((b >= kCode128Shift && b <= kCode128CodeA) || (b >= kCode128StartA && b <= kCode128StartC)) continue;
    data += character;
  }
  const std::vector<EncodersAutoByte> bytes = EncodersClassify(data);
  char set = EncodersChooseSet(bytes, 0);
  std::string out(1, static_cast<char>(set == 'C' ? kCode128StartC : set == 'A' ? kCode128StartA : kCode128StartB));
  for (std::size_t i = 0; i < data.size();) {
    if (bytes[i].C) {
      const std::size_t length = bytes[i].Pair ? 2 : 1;
      const std::size_t next = i + length;
      // Set C is entered when this unit ends the data or another set C unit follows. A1234 becomes
      // start A, A, code C, 1234, while in A12B the digits stay in set A.
      if (set != 'C' && (next == data.size() || bytes[next].C)) {
        out += static_cast<char>(kCode128CodeC);
        set = 'C';
      }
      // Digits and FNC1 go in any set.
      out.append(data, i, length);
      i = next;
      continue;
    }
    if (set == 'C') {
      set = EncodersChooseSet(bytes, i);
      if (set == 'C') set = bytes[i].A ? 'A' : 'B';
      out += static_cast<char>(set == 'A' ? kCode128CodeA : kCode128CodeB);
    }
    const bool last = i + 1 == data.size();
    if (set == 'A' && !bytes[i].A) {
      // A shift covers one byte, so it is used only when the byte after it does not fit set B;
      // otherwise, or at the end, the set is switched. The branch below mirrors this from B to A.
      const bool toB = last || bytes[i + 1].B;
      out += static_cast<char>(toB ? kCode128CodeB : kCode128Shift);
      if (toB) set = 'B';
    } else if (set == 'B' && !bytes[i].B) {
      const bool toA = last || bytes[i + 1].A;
      out += static_cast<char>(toA ? kCode128CodeA : kCode128Shift);
      if (toA) set = 'A';
    }
    out += data[i];
    ++i;
  }
  return out;
}

char WeightedCheckDigit(std::string_view Digits, Integer FirstWeight) {
  Integer sum = 0;
  Integer weight = FirstWeight;
  for (char digit : Digits) {
    sum += EncodersDigit(digit) * weight;
    weight = 4 - weight;
  }
  // The outer remainder turns 10 into 0 when the sum is already a multiple of 10.
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string UpcEToUpcA(std::string_view SixDigits) {
  const std::string d(SixDigits);
  std::string expanded;
  // The sixth digit tells where zeros were left out. Each case gives ten digits, and the leading 0
  // makes eleven: 123453 becomes 01230000045. The argument must hold six digits.
  switch (d[5]) {
    case '0': case '1': case '2': expanded = d.substr(0, 2) + d[5] + "0000" + d.substr(2, 3); break;
    case '3': expanded = d.substr(0, 3) + "00000" + d.substr(3, 2); break;
    case '4': expanded = d.substr(0, 4) + "00000" + d[4]; break;
    default: expanded = d.substr(0, 5) + "0000" + d[5]; break;
  }
  return "0" + expanded;
}

char DigitSumCheckDigit(std::string_view Digits) {
  Integer sum = 0;
  for (char digit : Digits) sum += EncodersDigit(digit);
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

char MsiCheckDigit(std::string_view Digits) {
  Integer sum = 0;
  bool doubled = true;
  for (auto it = Digits.rbegin(); it != Digits.rend(); ++it) {
    Integer value = EncodersDigit(*it);
    if (doubled) {
      value *= 2;
      // Same as adding the two digits of the doubled value: 7 doubles to 14 and counts as 5.
      if (value >= 9) value -= 9;
    }
    sum += value;
    doubled = !doubled;
  }
  // Each digit adds at most 9, so ten times the count is never below the sum and the remainder
  // cannot be negative. 1234 gives 1 + 4 + 3 + 8 = 16, then 40 - 16 = 24 and check digit 4.
  return static_cast<char>('0' + (10 * static_cast<Integer>(Digits.size()) - sum) % 10);
}

TrpBarCodeEncoding EncodeBarCode(const TrpBarCodeOptions& Options, std::string& Data) {
  TrpBarCodeEncoding result;
  EncodersPatternWriter writer(result.Pattern, Options.ModulePixels, Options.WideBarRatio);
  // Empty data with a valid width is a success with no pattern. Encoders such as EncodeFim, which
  // reads the first character at once, rely on this exit.
  if (writer.Failed() || Data.empty()) {
    result.Ok = !writer.Failed();
    return result;
  }
  const bool calc = Options.CalcCheckDigit;
  switch (Options.Type) {
    case bcUPC_A: result.Ok = EncodeUpcA(writer, Data, calc); break;
    case bcUPC_E: result.Ok = EncodeUpcE(writer, Data, calc); break;
    case bcEAN_13: result.Ok = EncodeEan13(writer, Data, calc); break;
    case bcEAN_8: result.Ok = EncodeEan8(writer, Data, calc); break;
    case bcInt2of5: result.Ok = EncodeInterleaved2of5(writer, Data, calc); break;
    case bcCode128: result.Ok = EncodeCode128(writer, Data, Options.AutoEncode, result); break;
    case bcCode39: result.Ok = EncodeCode39(writer, Data, Options.ModulePixels); break;
    case bcPostnet: result.Ok = EncodePostnet(writer, Data); break;
    case bcFIM: result.Ok = EncodeFim(writer, Data); break;
    case bcCodabar: result.Ok = EncodeCodabar(writer, Data); break;
    case bcMSI: result.Ok = EncodeMsi(writer, Data, calc); break;
  }
  if (writer.Failed()) result.Ok = false;
  // With a narrow width of 0 wide elements could still be written alone (module 0.4 with ratio 3
  // gives 0 and 1), so the pattern is dropped, though Ok stays true for good data.
  if (!result.Ok || writer.Narrow() == 0) result.Pattern.clear();
  return result;
}

std::string EncodeAddOn(std::string_view Code, double ModulePixels) {
  if ((Code.size() != 2 && Code.size() != 5) || !EncodersAllDigits(Code)) return {};
  std::string pattern;
  EncodersPatternWriter writer(pattern, ModulePixels, 1);
  std::string_view parities;
  if (Code.size() == 2) {
    // A supplement has no check digit; the check lies in which set each digit uses. For 53 the
    // remainder by 4 is 1, which picks the parities.
    parities = AddOn2Parities((EncodersDigit(Code[0]) * 10 + EncodersDigit(Code[1])) % 4);
  } else {
    // Digits in odd places weigh 3 and the others 9: 12345 gives 9 x 3 + 6 x 9 = 81, so the
    // parities for 1 are used.
    const Integer sum = (EncodersDigit(Code[0]) + EncodersDigit(Code[2]) + EncodersDigit(Code[4])) * 3 +
                        (EncodersDigit(Code[1]) + EncodersDigit(Code[3])) * 9;
    parities = AddOn5Parities(sum % 10);
  }
  writer.Modules(kAddOnStart);
  for (std::size_t i = 0; i < Code.size(); ++i) {
    if (i > 0) writer.Modules(kAddOnSeparator);
    writer.Modules(UpcEanDigitModules(EncodersSetOf(parities[i]), EncodersDigit(Code[i])));
  }
  if (writer.Failed()) pattern.clear();
  return pattern;
}
