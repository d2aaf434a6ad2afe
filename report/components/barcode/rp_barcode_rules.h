// The rules the bar-code components hold their settings and data to, shared with the draw
// command: which data each symbology takes (and the message that refuses the rest), the sample data
// and module width a symbology starts with, and the property writes refused for a symbology.
//
// Messages are the report library's numbered messages; where the library has no text for a data
// message, the English text the rules carry is shown instead.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"
#include "report/core/types/rp_types.h"

// UPC-A, UPC-E, EAN-13 and EAN-8: the symbologies with a supplement, side margins and fixed text.
bool IsUpcEanBarCode(TrpBarCodeType Type);

// Whether Data is valid for Type; when not, Message is the text to show ("" for empty data, which is
// invalid without a message).  A supplied check digit is not verified: the encoder replaces it.
bool ValidateBarCodeData(TrpBarCodeType Type, std::string_view Data, bool CalcCheckDigit, std::string& Message);
// Message Number of the library, or Fallback when the library has no text for it.
std::string BarCodeMessageText(Integer Number, std::string_view Fallback);

// The data a component shows for Type until it has its own (a data-aware one at design time).
std::string BarCodeSampleData(TrpBarCodeType Type, bool CalcCheckDigit, bool DataAware);
// The narrow module a symbology starts with, in thousandths of a millimetre.
Integer BarCodeDefaultBarWidth(TrpBarCodeType Type);

// The narrowest and widest module a component takes, in thousandths of a millimetre (0.004 and 0.1
// inch).
Integer MinBarCodeBarWidth();
Integer MaxBarCodeBarWidth();

// The message refusing a property write for Type, 0 when the write is taken.
Integer AddOnCodeFault(TrpBarCodeType Type, std::string_view Code);   // 423, 424
Integer AutoSizeFault(TrpBarCodeType Type, bool Value);               // 425
Integer AutoSizeFontFault(TrpBarCodeType Type, bool Value);           // 426
Integer BarWidthFault(Integer BarWidth);                              // 427, 428
Integer BearerBarsFault(TrpBarCodeType Type, bool Value);             // 429
