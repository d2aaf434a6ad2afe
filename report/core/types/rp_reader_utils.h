// TrpHReaderUtils: what report objects read from a component stream besides their properties.
//
// ReadIdentProperty looks ahead in the property list being read without consuming it (a printable
// learns the name of its data pipeline before its properties are read); ReadIntegerOrFloat reads a
// length that older streams wrote as a float.  A float that does not fit a 32-bit integer, or is no
// number, is refused as the reader refuses any bad value: EReadError "Invalid property value".
#pragma once

#include <string>

#include "platform/core/runtime/types.h"

class TFiler;
class TReader;

class TrpHReaderUtils {
 public:
  TrpHReaderUtils() = delete;
  // From the reader's position inside a property list: true when a property of that name (letter
  // case counts) follows, the reader then standing at its value; false at the end of the list.
  // Every other property passed is skipped.
  static bool FindProperty(TReader* Reader, const std::string& Name);
  // The identifier value of the named property with everything up to its last '.' removed
  // ("Form1.Pipeline1" gives "Pipeline1"); "" when the property is absent or not an identifier.
  // The reader's position is restored in every case.
  static std::string ReadIdentProperty(TReader* Reader, const std::string& Name);
  // An integer value, or an extended float truncated toward zero.
  static Integer ReadIntegerOrFloat(TReader* Reader);
  // A float read from a stream as an Integer, truncated toward zero; EReadError "Invalid property
  // value" for no number or one beyond the Integer range.
  static Integer CheckedInteger(double Value);
  // A position or size (thousandths of a millimetre), as ReadIntegerOrFloat reads it; EReadError
  // "Invalid property value: ..." for one no page can hold (beyond kMaxPageLength either way), so
  // that a template names the property and its line as for any bad value.
  static Integer ReadLength(TReader* Reader);
  // A length in screen pixels read from a stream (a pen's width, a symbol's module): refused as
  // ReadLength refuses, when it is beyond any page once converted ("at most 19200 screen pixels"
  // at 96 pixels an inch).
  static void CheckScreenPixels(Int64 Pixels);
  // EReadError "Invalid property value: <Value> <Reason>": a value read that the object refuses,
  // named as the reader names any bad value.
  [[noreturn]] static void RefuseValue(Int64 Value, const std::string& Reason);
  // Defines the length property Name over Field (thousandths of a millimetre): read with
  // ReadLength, written as an integer, stored unless an ancestor's value is given and equal.
  static void DefineLengthProperty(TFiler* Filer, const char* Name, Integer& Field, const Integer* AncestorValue);
  // An older stream's "Alignment" identifier ("taLeftJustify", "taCenter", "taRightJustify") read
  // as the alignment's ordinal (0, 2, 1); -1 for any other identifier, which changes nothing.
  static Integer ReadAlignmentIdent(TReader* Reader);
};
