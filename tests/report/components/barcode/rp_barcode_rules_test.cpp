// The bar-code rules: the data each symbology takes with the message refusing the rest, the sample
// data and module widths, and the property writes refused per symbology.
#include <gtest/gtest.h>

#include <string>

#include "report/components/barcode/rp_barcode_encoders.h"
#include "report/components/barcode/rp_barcode_rules.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"

namespace {

// Pins the rules that decide which data and property values each bar-code symbology accepts. One
// check takes a type, data and a check-digit flag, and returns a verdict while filling a message;
// the property checks instead return a message number, with 0 meaning accepted. The sample data is
// run through both the validator and the encoder, so the two must agree on what is valid. Expected
// widths pass through the same unit conversion as the code's own values.
TEST(BarCodeRules, DataIsValidatedWithTheFirstConditionsMessage) {
  struct Case {
    TrpBarCodeType type;
    std::string data;
    // True when the check digit is still to be computed, so the data comes one digit shorter:
    // UPC-A then takes 11 digits, otherwise 12.
    bool calc;
    std::string message;  // "" when valid
  };
  const std::string code39 =
      "Code 39 barcodes can only contain \"A\"-\"Z\", \"0\"-\"9\", \"$\", \"%\", \"+\", \"-\", \".\", \"/\" or \" \"";
  // Rows expecting a "must be numeric" message for UPC or EAN have the right length, so the length
  // rule cannot answer first: "0123456789A" is 11 characters with calc on. Interleaved 2 of 5
  // needs an even count, so "123" passes only when a computed check digit makes it four. Code 39
  // takes asterisks at the ends but not inside.
  const Case cases[] = {
      {bcUPC_A, "0123456789", true, "UPC-A barcodes must be 11 digits (12 with check digit)"},
      {bcUPC_A, "01234567890", false, "UPC-A barcodes must be 12 digits including the check digit"},
      {bcUPC_A, "0123456789A", true, "UPC-A barcodes must be numeric"},
      {bcUPC_A, "012345678909", false, ""},  // a wrong check digit is not verified
      {bcUPC_E, "01234", true, "UPC-E barcodes must be 6 digits (7 with check digit)"},
      {bcUPC_E, "012345", false, "UPC-E barcodes must be 7 digits including the check digit"},
      {bcUPC_E, "01234x", true, "UPC-E barcodes must be numeric"},
      {bcEAN_13, "12345", true, "EAN-13 barcodes must be 12 digits (13 with check digit)"},
      {bcEAN_13, "400638133393", false, "EAN-13 barcodes must be 13 digits including the check digit"},
      {bcEAN_13, "40063813339X", true, "EAN-13 barcodes must be numeric"},
      {bcEAN_8, "123456789", true, "EAN-8 barcodes must be 7 digits (8 with check digit)"},
      {bcEAN_8, "9638507", false, "EAN-8 barcodes must be 8 digits including the check digit"},
      {bcEAN_8, "963850-", true, "EAN-8 barcodes must be numeric"},
      {bcInt2of5, "12a4", true, "Interleaved 2 of 5 barcodes must be numeric"},
      {bcInt2of5, "123", false, "Interleaved 2 of 5 must have an even number of digits"},
      {bcInt2of5, "123", true, ""},
      {bcCode128, "anything \x01", true, ""},  // the draw command checks Code 128
      {bcCode39, "*abc-1.$/+% *", true, ""},
      {bcCode39, "AB*C", true, code39},
      {bcCode39, "AB#", true, code39},
      {bcPostnet, "12345-6789", true, ""},
      {bcPostnet, "12345 6789", true, "PostNet barcodes must be numeric"},
      {bcFIM, "b", true, ""},
      {bcFIM, "AB", true, "The only valid choices for FIM codes are A, B, or C"},
      {bcFIM, "D", true, "The only valid choices for FIM codes are A, B, or C"},
      {bcCodabar, "a12-$:/.+34D", true, ""},
      {bcCodabar, "A12E4B", true, "Codabar can only encode 0-9, A, B, C, D, -, $, :, /, ., and +"},
      {bcCodabar, "123B", true, "A Codabar symbol must start and end with A, B, C, or D"},
      {bcCodabar, "A1B2B", true, LoadMessageText(654) + " " + LoadMessageText(655)},
      {bcMSI, "0139725", true, ""},
      {bcMSI, "01397X", true, "MSI Barcodes must be numeric"},
  };
  for (const Case& c : cases) {
    // The preset text shows that the call overwrites the message even for valid data, where it
    // must end up empty.
    std::string message = "stale";
    EXPECT_EQ(ValidateBarCodeData(c.type, c.data, c.calc, message), c.message.empty()) << c.data;
    EXPECT_EQ(message, c.message) << c.data;
  }
  // Without this, missing texts would let the Codabar row above match on blanks.
  EXPECT_NE(LoadMessageText(654), "");
  std::string message = "stale";
  // Kept out of the table because it breaks the table's rule: empty data is refused, yet the
  // message is empty too. Callers must test the result, not the message.
  EXPECT_FALSE(ValidateBarCodeData(bcCode39, "", true, message));
  EXPECT_EQ(message, "");
}

TEST(BarCodeRules, SampleDataIsValidAndEncodesForEveryType) {
  // Relies on the enumerators being contiguous from bcUPC_A to bcMSI; a type placed outside that
  // range would go untested.
  for (Integer t = bcUPC_A; t <= bcMSI; ++t) {
    const auto type = static_cast<TrpBarCodeType>(t);
    for (bool calc : {true, false}) {
      std::string data = BarCodeSampleData(type, calc, false), message;
      EXPECT_TRUE(ValidateBarCodeData(type, data, calc, message)) << t << " " << message;
      TrpBarCodeOptions options;
      options.Type = type;
      options.CalcCheckDigit = calc;
      options.ModulePixels = 3;
      EXPECT_TRUE(EncodeBarCode(options, data).Ok) << t;
    }
  }
  EXPECT_EQ(BarCodeSampleData(bcCode39, true, true), "DBBarCode");
  // The literal is split after \xD2 because a hex escape would otherwise swallow the digits 1234.
  EXPECT_EQ(BarCodeSampleData(bcCode128, true, false), "\xD2" "1234" "\xCD" " abcd");
}

TEST(BarCodeRules, ModuleWidthsAndTheirLimits) {
  const auto inches = [](float value) { return ToMMThousandths(value, utInches, 0, nullptr); };
  EXPECT_EQ(BarCodeDefaultBarWidth(bcInt2of5), inches(0.015f));
  EXPECT_EQ(BarCodeDefaultBarWidth(bcPostnet), inches(0.02f));
  EXPECT_EQ(BarCodeDefaultBarWidth(bcFIM), inches(0.031f));
  EXPECT_EQ(BarCodeDefaultBarWidth(bcEAN_8), inches(0.013f));
  EXPECT_EQ(BarCodeDefaultBarWidth(bcMSI), inches(0.01f));
  // The accepted widths include 0.004 and 0.1 inch; 0.003 gives 427 and 0.11 gives 428.
  EXPECT_EQ(BarWidthFault(inches(0.003f)), 427);
  EXPECT_EQ(BarWidthFault(inches(0.004f)), 0);
  EXPECT_EQ(BarWidthFault(inches(0.1f)), 0);
  EXPECT_EQ(BarWidthFault(inches(0.11f)), 428);
}

TEST(BarCodeRules, PropertyWritesRefusedPerSymbology) {
  // A supplement has two or five digits, so three digits or a letter give 424. A symbology without
  // supplements gives 423, but still accepts an empty code.
  EXPECT_EQ(AddOnCodeFault(bcEAN_13, "123"), 424);
  EXPECT_EQ(AddOnCodeFault(bcEAN_13, "1A"), 424);
  EXPECT_EQ(AddOnCodeFault(bcEAN_13, "12"), 0);
  EXPECT_EQ(AddOnCodeFault(bcUPC_E, "52495"), 0);
  EXPECT_EQ(AddOnCodeFault(bcCode39, "12"), 423);
  EXPECT_EQ(AddOnCodeFault(bcCode39, ""), 0);
  // Only switching the setting off is refused here; true is accepted for the same type.
  EXPECT_EQ(AutoSizeFault(bcFIM, false), 425);
  EXPECT_EQ(AutoSizeFault(bcPostnet, false), 425);
  EXPECT_EQ(AutoSizeFault(bcFIM, true), 0);
  EXPECT_EQ(AutoSizeFault(bcCode39, false), 0);
  EXPECT_EQ(AutoSizeFontFault(bcUPC_A, false), 426);
  EXPECT_EQ(AutoSizeFontFault(bcCode39, false), 0);
  // Bearer bars work the other way round: switching them on is refused for Code 39, switching them
  // off is not.
  EXPECT_EQ(BearerBarsFault(bcCode39, true), 429);
  EXPECT_EQ(BearerBarsFault(bcInt2of5, true), 0);
  EXPECT_EQ(BearerBarsFault(bcCode39, false), 0);
  // The checks return bare numbers, so a number without text would leave the user with a blank
  // message.
  for (Integer message : {423, 424, 425, 426, 427, 428, 429, 451, 452, 453, 454, 455, 456, 457, 458, 694}) {
    EXPECT_NE(LoadMessageText(message), "") << message;
  }
  // These placeholders must stay in the texts for the limits and the offending character to be
  // filled in.
  EXPECT_NE(LoadMessageText(427).find("<minbarwidth>"), std::string::npos);
  EXPECT_NE(LoadMessageText(428).find("<maxbarwidth>"), std::string::npos);
  EXPECT_NE(LoadMessageText(453).find("<character>"), std::string::npos);
}

}  // namespace
