// The encoders against symbols built by hand from the published tables, two pixels a module.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "report/components/barcode/rp_barcode_encoders.h"

namespace {

constexpr double kTwoPixels = 2.0;

// Modules ('1' bar, '0' space) at two pixels each.
std::string Modules(const std::string& Text) {
  std::string pixels;
  for (char module : Text) pixels.append(2, module);
  return pixels;
}

// Characters of elements alternating bar and space from a bar: 'n' narrow (2 pixels), 'w' wide (6
// pixels, a ratio of 3); the gap after a character: 'g' one module (2 pixels), 'G' two (4 pixels).
std::string Elements(const std::string& Text) {
  std::string pixels;
  char next = '1';
  for (char element : Text) {
    if (element == 'g' || element == 'G') {
      pixels.append(element == 'g' ? 2 : 4, '0');
      next = '1';
      continue;
    }
    pixels.append(element == 'w' ? 6 : 2, next);
    next = next == '1' ? '0' : '1';
  }
  return pixels;
}

TrpBarCodeEncoding Encode(TrpBarCodeType type, std::string& data, bool calc = true, bool autoEncode = false,
                          double module = kTwoPixels, double ratio = 3) {
  TrpBarCodeOptions options;
  options.Type = type;
  options.CalcCheckDigit = calc;
  options.AutoEncode = autoEncode;
  options.ModulePixels = module;
  options.WideBarRatio = ratio;
  return EncodeBarCode(options, data);
}

// UPC/EAN digits of sets A, B and C, typed from the standard's tables.
const char* const kSetA[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                             "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kSetB[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                             "0111001", "0000101", "0010001", "0001001", "0010111"};
const char* const kSetC[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                             "1001110", "1010000", "1000100", "1001000", "1110100"};

// Digits in the sets a string of 'A'/'B'/'C' names.
std::string UpcDigits(const std::string& digits, const std::string& sets) {
  std::string modules;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int d = digits[i] - '0';
    modules += sets[i] == 'A' ? kSetA[d] : sets[i] == 'B' ? kSetB[d] : kSetC[d];
  }
  return modules;
}

TEST(BarCodeEncoders, UpcEanSymbolsHaveTheirGuardsParitiesAndCheckDigits) {
  struct Case {
    TrpBarCodeType type;
    std::string data, settled, modules;
  };
  const Case cases[] = {
      {bcUPC_A, "01234567890", "012345678905",
       "101" + UpcDigits("012345", "AAAAAA") + "01010" + UpcDigits("678905", "CCCCCC") + "101"},
      // EAN-13 "4": the first digit chooses A B A A B B for digits 2-7.
      {bcEAN_13, "400638133393", "4006381333931",
       "101" + UpcDigits("006381", "ABAABB") + "01010" + UpcDigits("333931", "CCCCCC") + "101"},
      {bcEAN_8, "9638507", "96385074", "101" + UpcDigits("9638", "AAAA") + "01010" + UpcDigits("5074", "CCCC") + "101"},
      // UPC-E, number system 0, check digit 7: B A B A B A.
      {bcUPC_E, "012345", "0123457", "101" + UpcDigits("012345", "BABABA") + "010101"},
  };
  for (const Case& c : cases) {
    std::string data = c.data;
    const TrpBarCodeEncoding result = Encode(c.type, data);
    EXPECT_TRUE(result.Ok) << c.data;
    EXPECT_EQ(data, c.settled);
    EXPECT_EQ(result.Pattern, Modules(c.modules)) << c.data;
    // A second encoding finds the data settled.
    Encode(c.type, data);
    EXPECT_EQ(data, c.settled);
  }
}

TEST(BarCodeEncoders, CheckDigitsAreReplacedAppendedOrLeftAlone) {
  struct Case {
    TrpBarCodeType type;
    bool calc;
    std::string data, settled;
  };
  const Case cases[] = {
      {bcUPC_A, true, "012345678909", "012345678905"},  // a wrong twelfth digit comes out the same
      {bcUPC_A, false, "012345678909", "012345678909"},
      {bcEAN_13, true, "4006381333939", "4006381333931"},
      {bcEAN_8, true, "96385070", "96385074"},
      {bcUPC_E, true, "0123450", "0123457"},
      {bcUPC_E, true, "425261", "4252614"},  // the last digit 1: "10000" after the second
      {bcUPC_E, true, "654323", "6543236"},  // 3: "00000" after the third
      {bcUPC_E, true, "123454", "1234543"},  // 4: "00000" after the fourth
      {bcInt2of5, true, "1234567", "12345670"},
      {bcInt2of5, true, "123", "1236"},
      {bcInt2of5, true, "1234", "1234"},  // an even count gets none
      {bcPostnet, true, "12345-6789", "12345-6789"},  // its check digit is not written into the data
      {bcMSI, true, "0139725", "0139725"},
  };
  for (const Case& c : cases) {
    std::string data = c.data;
    EXPECT_TRUE(Encode(c.type, data, c.calc).Ok) << c.data;
    EXPECT_EQ(data, c.settled) << c.data;
  }
  EXPECT_EQ(UpcEToUpcA("425261"), "04210000526");
  EXPECT_EQ(UpcEToUpcA("654329"), "06543200009");
  EXPECT_EQ(DigitSumCheckDigit("123456789"), '5');
  EXPECT_EQ(MsiCheckDigit("1234567"), '4');
  EXPECT_EQ(MsiCheckDigit("0139725"), '6');
}

TEST(BarCodeEncoders, TheOtherSymbologiesFollowTheirTablesWidthsAndGaps) {
  // Interleaved 2 of 5, pairs 12 34 56 70: the first digit's elements are the bars, the second's
  // the spaces; start nnnn, stop wnn.
  const std::string i25 = "nnnn" "wnnwnnnnww" "wnwnnwnnnw" "wnnwwwnnnn" "nnnnnwwwwn" "wnn";
  // Code 39 "*BARCODE*", each character followed by a gap of two modules.
  const std::string code39 =
      "nwnnwnwnnG" "nnwnnwnnwG" "wnnnnwnnwG" "wnnnnnwwnG" "wnwnnwnnnG" "wnnnwnnwnG" "nnnnwwnnwG"
      "wnnnwwnnnG" "nwnnwnwnnG";
  // Codabar "A01234B", a gap of one module after each character.
  const std::string codabar =
      "nnwwnwng" "nnnnnwwg" "nnnnwwng" "nnnwnnwg" "wwnnnnng" "nnwnnwng" "nwnwnnwg";
  struct Case {
    TrpBarCodeType type;
    std::string data, pattern;
  };
  const Case cases[] = {
      {bcInt2of5, "1234567", Elements(i25)},
      {bcCode39, "BarCode", Elements(code39)},
      {bcCode39, "*BARCODE*", Elements(code39)},  // start and stop given are not doubled
      {bcCodabar, "a01234b", Elements(codabar)},
      // FIM A, B and C: nine positions, each a module and a space module.
      {bcFIM, "a", Modules("101000001000001010")},
      {bcFIM, "B", Modules("100010100010100010")},
      {bcFIM, "C", Modules("101000100010001010")},
      // MSI "0139725" + check digit 6: start 110, four bits a digit (100 a 0, 110 a 1), stop 100100.
      {bcMSI, "0139725",
       Modules("110" "100100100100" "100100100110" "100100110110" "110100100110" "100110110110" "100100110100"
               "100110100110" "100110110100" "100100")},
  };
  for (const Case& c : cases) {
    std::string data = c.data;
    const TrpBarCodeEncoding result = Encode(c.type, data);
    EXPECT_TRUE(result.Ok) << c.data;
    EXPECT_EQ(result.Pattern, c.pattern) << c.data;
  }
}

TEST(BarCodeEncoders, PostnetHasFrameBarsSpacesOf1375ModulesAndItsCheckDigit) {
  // "01-2" and check digit 7: full bars '2', half bars '1' of two pixels, three-pixel spaces.
  const std::string bars = "1" "11000" "00011" "00101" "10001" "1";
  std::string expected;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    expected += bars[i] == '1' ? "22" : "11";
    if (i + 1 < bars.size()) expected += "000";
  }
  std::string data = "01-2";
  const TrpBarCodeEncoding result = Encode(bcPostnet, data);
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(result.Pattern, expected);
  EXPECT_EQ(data, "01-2");
}

TEST(BarCodeEncoders, SupplementsChooseTheirParities) {
  // 12 mod 4 = 0: A A.  52495: (5 + 4 + 5) x 3 + (2 + 9) x 9 = 141, last digit 1: B A B A A.
  EXPECT_EQ(EncodeAddOn("12", kTwoPixels), Modules(std::string("1011") + kSetA[1] + "01" + kSetA[2]));
  EXPECT_EQ(EncodeAddOn("15", kTwoPixels), Modules(std::string("1011") + kSetB[1] + "01" + kSetB[5]));
  EXPECT_EQ(EncodeAddOn("52495", kTwoPixels), Modules(std::string("1011") + kSetB[5] + "01" + kSetA[2] + "01" +
                                                      kSetB[4] + "01" + kSetA[9] + "01" + kSetA[5]));
  for (const char* code : {"1", "123", "1A", "12a45", ""}) EXPECT_EQ(EncodeAddOn(code, kTwoPixels), "") << code;
}

// Code 128's element widths of the values used below, typed from the standard's table.
std::string Code128(const std::vector<std::string>& widths) {
  std::string modules;
  for (const std::string& w : widths) {
    char next = '1';
    for (char width : w) {
      modules.append(static_cast<std::size_t>(width - '0'), next);
      next = next == '1' ? '0' : '1';
    }
  }
  return Modules(modules);
}

TEST(BarCodeEncoders, Code128EncodesItsValuesCheckValueAndStop) {
  // Start C, 12, 34, Code B, " abcd": check sum 105 + 12 + 34x2 + 100x3 + 0x4 + 65x5 + 66x6 + 67x7
  // + 68x8 = 2219, mod 103 = 56.
  std::string data = "\xD2" "1234" "\xCD" " abcd";
  const TrpBarCodeEncoding result = Encode(bcCode128, data);
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(result.Pattern, Code128({"211232", "112232", "131123", "114131", "212222", "121124", "121421", "141122",
                                     "141221", "331121", "2331112"}));
  // Set A control code 0 (byte 211) is value 64; a shift takes one lower-case letter from set B.
  data = "\xD0" "A" "\xD3" "\xCB" "a" "B";
  EXPECT_TRUE(Encode(bcCode128, data).Ok);
}

TEST(BarCodeEncoders, Code128AutoEncodeChoosesStartSetsAndShifts) {
  struct Case {
    std::string data, encoded;
  };
  const Case cases[] = {
      {"1234", "\xD2" "1234"},
      {"Code 128 1234567890", "\xD1" "Code 128 " "\xCC" "1234567890"},
      {"a1b", "\xD1" "a1b"},                                 // a lone digit stays in set B
      {"A" "\xD3", "\xD0" "A" "\xD3"},                       // a control byte: set A
      {"ab" "\xD3" "c", "\xD1" "ab" "\xCB" "\xD3" "c"},      // one control byte among lower case: a shift
      {"ab" "\xD3" "\xD4", "\xD1" "ab" "\xCE" "\xD3" "\xD4"},// two: a switch to set A
      {"\xCF" "0101234", "\xD2" "\xCF" "010123" "\xCE" "4"}, // FNC1 and pairs in C, the odd digit in A
      {"\xD1" "\xCC" "12", "\xD2" "12"},                     // given starts and switches are replaced
      {"AB12", "\xD0" "AB" "\xCC" "12"},                     // a pair that ends the data: set C
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Code128AutoEncode(c.data), c.encoded) << c.data;
    EXPECT_EQ(Code128AutoEncode(c.encoded), c.encoded) << c.data;  // a second drawing keeps it
    std::string data = c.data;
    EXPECT_TRUE(Encode(bcCode128, data, true, true).Ok) << c.data;
    EXPECT_EQ(data, c.encoded);
  }
}

TEST(BarCodeEncoders, Code128FaultsGiveTheirMessageAndNoPattern) {
  struct Case {
    std::string data;
    bool autoEncode;
    Integer message;
    unsigned char character;
  };
  const Case cases[] = {
      {"ABC", false, 451, 0},
      {"\xD1" "A" "\xD1", false, 452, 0},
      {"\xD0" "a", false, 453, 'a'},
      {"\xD1" "\xD3", false, 454, 0},
      {"\xD2" "123", false, 455, 0},
      {"\xD2" "1A", false, 456, 0},
      {"\xD2" "\xCB", false, 457, 0},
      {"\xD0" "\xCB" "\xCB", false, 458, 0},
      // Bytes without a value outside set C are refused, never skipped: Thai text, control bytes,
      // bytes above the control codes.
      {"\xD1" "A" "\xA1", false, 453, 0xA1},
      {"\xD1" "\x01", false, 453, 0x01},
      {"\xD1" "\xF3", false, 453, 0xF3},
      {"abc" "\xA1", true, 453, 0xA1},
      {"\x01", true, 453, 0x01},
  };
  for (const Case& c : cases) {
    std::string data = c.data;
    const TrpBarCodeEncoding result = Encode(bcCode128, data, true, c.autoEncode);
    EXPECT_FALSE(result.Ok) << c.message;
    EXPECT_EQ(result.Message, c.message);
    if (c.character != 0) {
      EXPECT_EQ(result.Character, c.character) << c.message;
    }
    EXPECT_EQ(result.Pattern, "");
  }
}

TEST(BarCodeEncoders, DataWithoutCharactersOfTheSymbologyIsRefused) {
  struct Case {
    TrpBarCodeType type;
    std::string data;
    bool calc;
  };
  const Case cases[] = {
      {bcUPC_A, "01234X67890", true}, {bcUPC_A, "01234567890", false}, {bcUPC_A, "0123", true},
      {bcUPC_E, "01234a", true},      {bcEAN_13, "400638133393X", true}, {bcEAN_8, "963850", true},
      {bcInt2of5, "123", false},      {bcInt2of5, "12a4", true},         {bcCode39, "AB#", true},
      {bcCodabar, "A12E", true},      {bcFIM, "D", true},                {bcPostnet, "123x", true},
      {bcMSI, "12a", true},
  };
  for (const Case& c : cases) {
    std::string data = c.data;
    const TrpBarCodeEncoding result = Encode(c.type, data, c.calc);
    EXPECT_FALSE(result.Ok) << c.data;
    EXPECT_EQ(result.Pattern, "") << c.data;
  }
}

TEST(BarCodeEncoders, PatternsHaveAnyLengthUpToAMillionPixels) {
  // 3,000 characters at 600 dpi and 0.01 inch (six pixels a module): far beyond eight thousand.
  std::string data = "\xD1" + std::string(3000, 'x');
  TrpBarCodeEncoding result = Encode(bcCode128, data, true, false, 6.0);
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(result.Pattern.size(), (3002u * 11 + 13) * 6);
  // A symbol beyond a million pixels, or a wide ratio that is no finite number, draws nothing.
  data = "\xD1" + std::string(20000, 'x');
  result = Encode(bcCode128, data, true, false, 6.0);
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Pattern, "");
  for (double ratio : {1e30, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    data = "ABC";
    result = Encode(bcCode39, data, true, false, kTwoPixels, ratio);
    EXPECT_FALSE(result.Ok) << ratio;
    EXPECT_EQ(result.Pattern, "");
  }
}

TEST(BarCodeEncoders, AModuleBelowHalfAPixelGivesAnEmptyPatternButSettledData) {
  std::string data = "01234567890";
  const TrpBarCodeEncoding result = Encode(bcUPC_A, data, true, false, 0.4);
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(result.Pattern, "");
  EXPECT_EQ(data, "012345678905");
}

}  // namespace
