// TrpDisplayFormat: turns a data value, its data type and a report author's display-format string
// into the text that prints, and offers the ready-made format strings of each data type.
//
// Used as a class (stateless, one instance each) through the replaceable DisplayFormatClass,
// which the unit rpDisplayFormatUnit sets to TrpDisplayFormat; a program may put a descendant
// there to change formatting everywhere.  Numbers, dates and currency follow the regional
// settings (FormatSettings); texts go through the edit-mask formatting.
//
// A format list entry is a sample, the character with code 1, and the format string
// ("-1,234.40\x01#,0.00;-#,0.00").
#pragma once

#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"
#include "platform/core/runtime/units.h"
#include "platform/core/variant/variant.h"
#include "report/core/types/rp_types.h"

class TStrings;

class TrpDisplayFormat {
 public:
  TrpDisplayFormat() = default;
  TrpDisplayFormat(const TrpDisplayFormat&) = delete;
  TrpDisplayFormat& operator=(const TrpDisplayFormat&) = delete;
  virtual ~TrpDisplayFormat() = default;

  // The one instance standing for the class.
  static const TrpDisplayFormat& Class();

  // The text of Value (a null value: ""), by data type:
  //   dtBoolean: DisplayFormat "true text;false text" for a Boolean value (no ';': the false text
  //     is empty), else the variant's own text;
  //   dates and times: FormatDateTime with DisplayFormat, or when empty with the short date
  //     format, the long time format or "c";
  //   numbers: with a '$' in DisplayFormat the regional currency layout with DecimalsOf decimals;
  //     else FormatCurr (dtCurrency) or FormatFloat; an empty format gives the general number (or
  //     the regional currency text for dtCurrency);
  //   dtChar, dtString, dtMemo, dtGUID: the text, through FormatMaskText when DisplayFormat is set;
  //   other types: "".
  virtual std::string Format(std::string_view DisplayFormat, TrpDataType DataType, const Variant& Value) const;
  // Clears List and adds the ready-made entries of DataType (none for most types).
  virtual void GetDisplayFormats(TrpDataType DataType, TStrings* List) const;

  // 0 without a '.'; else, in the part before the first ';', the characters after its first '.'.
  static Integer DecimalsOf(std::string_view DisplayFormat);
};

using TrpDisplayFormatClass = const TrpDisplayFormat*;
// The class that formats every value; nil before the report core starts and after it ends.
extern TrpDisplayFormatClass DisplayFormatClass;

// The text of Value through DisplayFormatClass ("" when none is set).
std::string FormatDisplayValue(std::string_view DisplayFormat, TrpDataType DataType, const Variant& Value);

extern const Unit rpDisplayFormatUnit;
