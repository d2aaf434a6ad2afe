/*
 * Reads values that need more than the stream reader's plain calls: a look ahead for a named
 * property, and lengths checked on the way in. ReadLength builds on ReadIntegerOrFloat, which
 * sends floats through CheckedInteger, and range refusals end in RefuseValue, so a bad value
 * surfaces as EReadError.
 */
#include "report/core/types/rp_reader_utils.h"

#include <string>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/runtime/scope_exit.h"
#include "report/core/types/rp_units.h"

bool TrpHReaderUtils::FindProperty(TReader* Reader, const std::string& Name) {
  while (!Reader->EndOfList()) {
    // ReadStr consumes the name, so on a match the value is next; otherwise SkipValue must pass it
    // before another name can be read.
    if (Reader->ReadStr() == Name) return true;
    Reader->SkipValue();
  }
  return false;
}

std::string TrpHReaderUtils::ReadIdentProperty(TReader* Reader, const std::string& Name) {
  const Int64 start = Reader->Position();
  // Runs on every way out, exceptions included, so the caller can read the same list from where it
  // stood.
  ScopeExit restore([&] { Reader->SetPosition(start); });
  if (!FindProperty(Reader, Name) || Reader->NextValue() != vaIdent) return {};
  const std::string ident = Reader->ReadIdent();
  const std::size_t dot = ident.rfind('.');
  return dot == std::string::npos ? ident : ident.substr(dot + 1);
}

Integer TrpHReaderUtils::ReadIntegerOrFloat(TReader* Reader) {
  if (Reader->NextValue() != vaExtended) return Reader->ReadInteger();
  return CheckedInteger(Reader->ReadFloat());
}

Integer TrpHReaderUtils::CheckedInteger(double Value) {
  // Truncation keeps what lies strictly between -2^31 - 1 and 2^31; NaN fails both tests.
  if (!(Value > -2147483649.0 && Value < 2147483648.0)) throw EReadError(classes_text::kInvalidPropertyValue);
  return static_cast<Integer>(Value);
}

Integer TrpHReaderUtils::ReadLength(TReader* Reader) {
  const Integer value = ReadIntegerOrFloat(Reader);
  if (value < -kMaxPageLength || value > kMaxPageLength)
    RefuseValue(value, "is beyond any page (at most " + std::to_string(kMaxPageLength) + " thousandths of a millimetre)");
  return value;
}

void TrpHReaderUtils::CheckScreenPixels(Int64 Pixels) {
  const Integer most = UnitsToScreenPixels(static_cast<float>(kMaxPageLength), utMMThousandths, 0, nullptr);
  if (Pixels < -Int64{most} || Pixels > most)
    RefuseValue(Pixels, "is beyond any page (at most " + std::to_string(most) + " screen pixels)");
}

void TrpHReaderUtils::RefuseValue(Int64 Value, const std::string& Reason) {
  throw EReadError(std::string(classes_text::kInvalidPropertyValue) + ": " + std::to_string(Value) + " " + Reason);
}

void TrpHReaderUtils::DefineLengthProperty(TFiler* Filer, const char* Name, Integer& Field,
                                           const Integer* AncestorValue) {
  // Both callbacks hold Field by reference, so it must live as long as the filer may call them.
  Filer->DefineProperty(
      Name, [&Field](TReader* r) { Field = ReadLength(r); }, [&Field](TWriter* w) { w->WriteInteger(Field); },
      AncestorValue == nullptr || Field != *AncestorValue);
}

Integer TrpHReaderUtils::ReadAlignmentIdent(TReader* Reader) {
  const std::string ident = Reader->ReadIdent();
  if (ident == "taLeftJustify") return 0;
  if (ident == "taRightJustify") return 1;
  if (ident == "taCenter") return 2;
  return -1;
}
