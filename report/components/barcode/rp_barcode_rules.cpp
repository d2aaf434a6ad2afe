/*
 * Decides which data and settings each symbology accepts, and supplies the sample data and module
 * widths it starts with. Data checks go through one entry point that picks a symbology's rule and
 * returns the text of the first rule broken; an empty text means the data passed. Setting checks
 * return a message number instead, with 0 for acceptance. Everything here works from its arguments
 * alone, so the calls can come in any order.
 */
#include "report/components/barcode/rp_barcode_rules.h"

#include <algorithm>
#include <cctype>

#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"

namespace {

bool RulesIsDigit(char Character) { return Character >= '0' && Character <= '9'; }
// True for empty text as well; ValidateBarCodeData turns empty data away before the rules run.
bool RulesAllDigits(std::string_view Text) { return std::all_of(Text.begin(), Text.end(), RulesIsDigit); }
// toupper is undefined for negative values other than EOF, and a plain char above 127 may be
// negative, hence the cast to unsigned char.
char RulesUpper(char Character) { return static_cast<char>(std::toupper(static_cast<unsigned char>(Character))); }
bool RulesIsOneOf(char Character, std::string_view Set) { return Set.find(Character) != std::string_view::npos; }

// Lower-case letters pass because the test is made on the upper-case form. "*" is left out, since
// it is the start/stop character and RulesCode39Message allows it at the ends only.
bool RulesIsCode39Character(char Character) {
  const char upper = RulesUpper(Character);
  return RulesIsDigit(upper) || (upper >= 'A' && upper <= 'Z') || RulesIsOneOf(upper, " $%+-./");
}
bool RulesIsCodabarStartStop(char Character) {
  const char upper = RulesUpper(Character);
  return upper >= 'A' && upper <= 'D';
}

// A numeric symbology of a fixed length: Length digits with the check digit, one less without.
struct RulesFixedLength {
  std::size_t Length;
  // Message numbers, each paired with the English fallback text of the same name below.
  Integer WrongLength, NeedsCheckDigit, NotNumeric;
  const char* WrongLengthText;
  const char* NeedsCheckDigitText;
  const char* NotNumericText;
};

constexpr RulesFixedLength kRulesUpcA = {12, 438, 439, 440, "UPC-A barcodes must be 11 digits (12 with check digit)",
                                         "UPC-A barcodes must be 12 digits including the check digit",
                                         "UPC-A barcodes must be numeric"};
// The length counts six digits and the check digit; the number system digit is not part of the
// data.
constexpr RulesFixedLength kRulesUpcE = {7, 648, 649, 650, "UPC-E barcodes must be 6 digits (7 with check digit)",
                                         "UPC-E barcodes must be 7 digits including the check digit",
                                         "UPC-E barcodes must be numeric"};
constexpr RulesFixedLength kRulesEan13 = {13, 431, 432, 433, "EAN-13 barcodes must be 12 digits (13 with check digit)",
                                          "EAN-13 barcodes must be 13 digits including the check digit",
                                          "EAN-13 barcodes must be numeric"};
constexpr RulesFixedLength kRulesEan8 = {8, 645, 646, 647, "EAN-8 barcodes must be 7 digits (8 with check digit)",
                                         "EAN-8 barcodes must be 8 digits including the check digit",
                                         "EAN-8 barcodes must be numeric"};

// Tests run from length to check digit to content, and the first failure decides the message. For
// UPC-A, ten characters give 438; eleven give 439 when CalcCheckDigit is off; eleven with it on,
// or twelve, go on to the digit test, where a letter gives 440.
std::string RulesFixedLengthMessage(const RulesFixedLength& Rule, std::string_view Data, bool CalcCheckDigit) {
  if (Data.size() != Rule.Length && Data.size() != Rule.Length - 1) {
    return BarCodeMessageText(Rule.WrongLength, Rule.WrongLengthText);
  }
  if (Data.size() == Rule.Length - 1 && !CalcCheckDigit) {
    return BarCodeMessageText(Rule.NeedsCheckDigit, Rule.NeedsCheckDigitText);
  }
  if (!RulesAllDigits(Data)) return BarCodeMessageText(Rule.NotNumeric, Rule.NotNumericText);
  return {};
}

// Data must not be empty, because front() and back() are read. A "*" may stand at either end but
// not inside: "*AB*" passes and "A*B" gives 430.
std::string RulesCode39Message(std::string_view Data) {
  const auto endOk = [](char c) { return c == '*' || RulesIsCode39Character(c); };
  // The size test comes first because a single character would put begin() + 1 past end() - 1,
  // which is no valid range.
  const bool inner = Data.size() < 3 || std::all_of(Data.begin() + 1, Data.end() - 1, RulesIsCode39Character);
  if (endOk(Data.front()) && endOk(Data.back()) && inner) return {};
  return BarCodeMessageText(
      430, "Code 39 barcodes can only contain \"A\"-\"Z\", \"0\"-\"9\", \"$\", \"%\", \"+\", \"-\", \".\", \"/\" or \" \"");
}

// Needs data that is not empty. "12" fails for lack of start and stop letters, "A1B2C" because a
// letter stands between them, and "A12B" passes.
std::string RulesCodabarMessage(std::string_view Data) {
  const auto known = [](char c) { return RulesIsDigit(c) || RulesIsOneOf(c, "$+-./:") || RulesIsCodabarStartStop(c); };
  if (!std::all_of(Data.begin(), Data.end(), known)) {
    return BarCodeMessageText(652, "Codabar can only encode 0-9, A, B, C, D, -, $, :, /, ., and +");
  }
  if (!RulesIsCodabarStartStop(Data.front()) || !RulesIsCodabarStartStop(Data.back())) {
    return BarCodeMessageText(653, "A Codabar symbol must start and end with A, B, C, or D");
  }
  if (Data.size() > 2 && std::any_of(Data.begin() + 1, Data.end() - 1, RulesIsCodabarStartStop)) {
    // The text is spread over two library messages. With both present they are joined by a space;
    // with one missing the other stands alone.
    std::string first = LoadMessageText(654), second = LoadMessageText(655);
    if (first.empty() && second.empty()) return "Codabar can only encode 0-9, A, B, C, D, -, $, :, /, .";
    return first.empty() || second.empty() ? first + second : first + " " + second;
  }
  return {};
}

std::string RulesMessage(TrpBarCodeType Type, std::string_view Data, bool CalcCheckDigit) {
  switch (Type) {
    case bcUPC_A: return RulesFixedLengthMessage(kRulesUpcA, Data, CalcCheckDigit);
    case bcUPC_E: return RulesFixedLengthMessage(kRulesUpcE, Data, CalcCheckDigit);
    case bcEAN_13: return RulesFixedLengthMessage(kRulesEan13, Data, CalcCheckDigit);
    case bcEAN_8: return RulesFixedLengthMessage(kRulesEan8, Data, CalcCheckDigit);
    case bcInt2of5:
      if (!RulesAllDigits(Data)) return BarCodeMessageText(434, "Interleaved 2 of 5 barcodes must be numeric");
      // Digits are encoded in pairs, so an odd count can stand only when a check digit is to be
      // added: "123" passes with CalcCheckDigit and gives 435 without it.
      if (Data.size() % 2 == 1 && !CalcCheckDigit) {
        return BarCodeMessageText(435, "Interleaved 2 of 5 must have an even number of digits");
      }
      return {};
    case bcCode128: return {};  // the draw command checks Code 128 as it encodes
    case bcCode39: return RulesCode39Message(Data);
    // Hyphens are let through so that a ZIP+4 code can be given as it is written.
    case bcPostnet:
      if (std::all_of(Data.begin(), Data.end(), [](char c) { return RulesIsDigit(c) || c == '-'; })) return {};
      return BarCodeMessageText(436, "PostNet barcodes must be numeric");
    case bcFIM:
      if (Data.size() == 1 && RulesIsOneOf(RulesUpper(Data.front()), "ABC")) return {};
      return BarCodeMessageText(651, "The only valid choices for FIM codes are A, B, or C");
    case bcCodabar: return RulesCodabarMessage(Data);
    case bcMSI: return RulesAllDigits(Data) ? std::string{} : "MSI Barcodes must be numeric";
  }
  // Reached only by a value that no case names; its data then counts as valid.
  return {};
}

// An inch is 25400 thousandths of a millimetre, so 0.01 inch comes to about 254.
Integer RulesInches(float Inches) { return ToMMThousandths(Inches, utInches, 0, nullptr); }

}  // namespace

bool IsUpcEanBarCode(TrpBarCodeType Type) {
  return Type == bcUPC_A || Type == bcUPC_E || Type == bcEAN_13 || Type == bcEAN_8;
}

std::string BarCodeMessageText(Integer Number, std::string_view Fallback) {
  std::string text = LoadMessageText(Number);
  return text.empty() ? std::string(Fallback) : text;
}

// Message is cleared first, so that a caller's old text does not survive the silent refusal of
// empty data.
bool ValidateBarCodeData(TrpBarCodeType Type, std::string_view Data, bool CalcCheckDigit, std::string& Message) {
  Message.clear();
  if (Data.empty()) return false;
  Message = RulesMessage(Type, Data, CalcCheckDigit);
  return Message.empty();
}

// Where the accepted length depends on CalcCheckDigit, the sample follows it, so that it passes
// ValidateBarCodeData under the same flag: UPC-A gets eleven digits with it and twelve without.
std::string BarCodeSampleData(TrpBarCodeType Type, bool CalcCheckDigit, bool DataAware) {
  switch (Type) {
    case bcUPC_A: return CalcCheckDigit ? "01234567890" : "012345678905";
    case bcUPC_E: return CalcCheckDigit ? "012345" : "0123456";
    case bcEAN_13: return "0012345678905";
    case bcEAN_8: return "20123451";
    case bcInt2of5: return CalcCheckDigit ? "0123456789" : "01234567";
    // The literal is split after the first escape because a hex escape takes in all hex digits
    // that follow, and "1234" would become part of it.
    case bcCode128: return "\xD2" "1234" "\xCD" " abcd";
    case bcCode39: return DataAware ? "DBBarCode" : "BarCode";
    case bcPostnet: return "012345678";
    case bcFIM: return "A";
    case bcCodabar: return "A01234B";
    case bcMSI: return "0139725";
  }
  return {};
}

Integer BarCodeDefaultBarWidth(TrpBarCodeType Type) {
  switch (Type) {
    case bcInt2of5: return RulesInches(0.015f);
    case bcPostnet: return RulesInches(0.02f);
    case bcFIM: return RulesInches(0.031f);
    case bcUPC_A: case bcUPC_E: case bcEAN_13: case bcEAN_8: return RulesInches(0.013f);
    case bcCode128: case bcCode39: case bcCodabar: case bcMSI: break;
  }
  return RulesInches(0.01f);
}

Integer MinBarCodeBarWidth() { return RulesInches(0.004f); }
Integer MaxBarCodeBarWidth() { return RulesInches(0.1f); }

// Empty is tested first, so a supplement can be cleared under any symbology. "12" is taken for
// EAN-13 and gives 423 for Code 39; "123" gives 424 for EAN-13.
Integer AddOnCodeFault(TrpBarCodeType Type, std::string_view Code) {
  if (Code.empty()) return 0;
  if (!IsUpcEanBarCode(Type)) return 423;
  // A supplement encodes digits only: a code the encoder cannot draw is refused here too.
  return (Code.size() == 2 || Code.size() == 5) && RulesAllDigits(Code) ? 0 : 424;
}

// Refuses only switching the setting off, and only for the two postal codes.
Integer AutoSizeFault(TrpBarCodeType Type, bool Value) {
  return !Value && (Type == bcPostnet || Type == bcFIM) ? 425 : 0;
}

Integer AutoSizeFontFault(TrpBarCodeType Type, bool Value) { return !Value && IsUpcEanBarCode(Type) ? 426 : 0; }

// Both limits are themselves accepted.
Integer BarWidthFault(Integer BarWidth) {
  if (BarWidth < MinBarCodeBarWidth()) return 427;
  return BarWidth > MaxBarCodeBarWidth() ? 428 : 0;
}

Integer BearerBarsFault(TrpBarCodeType Type, bool Value) { return Value && Type != bcInt2of5 ? 429 : 0; }
