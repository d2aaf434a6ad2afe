/*
 * Stores a Variant as one tagged filer value and restores it: the writer picks the call by the
 * Variant's type, the reader by the stored marker, so the exact type may change on the way.
 */
#include "controls/edit_controls/kx_filer_variants.h"

#include "platform/classes/filers/filer.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"

Variant ReadFilerVariant(TReader* Reader) {
  switch (Reader->NextValue()) {
    case vaNull:
      // NextValue only peeks, so the marker must be consumed here or the next read would meet it
      // again.
      Reader->ReadValue();
      return Null();
    case vaFalse:
    case vaTrue: return Variant(Reader->ReadBoolean());
    case vaInt8:
    case vaInt16:
    case vaInt32: return Variant(int(Reader->ReadInteger()));
    case vaInt64: return Variant(static_cast<long long>(Reader->ReadInt64()));
    case vaExtended: return Variant(Reader->ReadFloat());
    case vaSingle: return Variant(Reader->ReadSingle());
    case vaWString: return Variant(Reader->ReadWideString());
    default: return Variant(Reader->ReadString());
  }
}

void WriteFilerVariant(TWriter* Writer, const Variant& Value) {
  switch (Value.VarType()) {
    case varNull:
    // Empty shares Null's marker, so it reads back as Null.
    case varEmpty: return Writer->WriteValue(vaNull);
    case varBoolean: return Writer->WriteBoolean(Value.AsBoolean());
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord: return Writer->WriteInteger(Value.AsInteger());
    // A LongWord such as 3000000000 exceeds a signed 32-bit integer, hence AsInt64.
    case varLongWord:
    case varInt64: return Writer->WriteInteger(Value.AsInt64());
    case varSingle:
    case varDouble: return Writer->WriteFloat(Value.AsDouble());
    // Types without their own case are kept only as text.
    default: return Writer->WriteString(Value.AsString());
  }
}
