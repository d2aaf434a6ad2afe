/*
 * Turns Variant values into tagged bytes on a TStream and back. WriteStreamVariant and
 * ReadStreamVariant enter the recursive pair WriteVariant and ReadVariant at depth 0; a call
 * handles one tag byte and its payload, and arrays call back in with depth + 1 for their elements.
 * The numeric helpers rest on WriteValue and ReadValue, which copy an object's bytes as they lie
 * in memory. Array counts and 4-byte lengths are checked against the bytes left before memory is
 * set aside for them. Nothing is kept between calls except the stream's own position.
 */
#include "controls/foundation/classes/kx_variant_stream.h"

#include <bit>
#include <cstring>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/core/extended80/extended80.h"

// WriteValue and ReadValue do no byte swapping, so on a big-endian host the same code would make a
// different encoding; this stops such a build.
static_assert(std::endian::native == std::endian::little, "stream values are written in host order");

namespace {

// These numbers are the encoding itself, so changing one makes existing streams unreadable. The
// unused values in between (7, 10, 11, 14) have no case in ReadVariant and raise a read error
// there.
enum Tag : Byte {
  tagNull = 0, tagArray = 1, tagInt8 = 2, tagInt16 = 3, tagInt32 = 4, tagExtended = 5, tagString = 6,
  tagFalse = 8, tagTrue = 9, tagLongString = 12, tagEmpty = 13, tagSingle = 15, tagCurrency = 16, tagDate = 17,
  tagWideString = 18, tagInt64 = 19
};

// [[noreturn]] is what lets ReadVariant end its switch in RaiseReadError without a return value.
[[noreturn]] void RaiseReadError() { throw EReadError(classes_text::kReadError); }
[[noreturn]] void RaiseWriteError() { throw EWriteError(classes_text::kWriteError); }

// T must be a plain type whose memory image is its encoding. The type at the call fixes the number
// of bytes, so a change of argument type at a call changes the format.
template <class T>
void WriteValue(TStream* stream, T value) {
  stream->WriteBuffer(&value, Integer(sizeof value));
}

template <class T>
T ReadValue(TStream* stream) {
  T value;
  stream->ReadBuffer(&value, Integer(sizeof value));
  return value;
}

Int64 BytesLeft(TStream* stream) { return stream->Size() - stream->Position(); }

// A length or count of items of itemSize bytes each must fit in what the stream still holds.
Integer CheckedLength(TStream* stream, Integer length, Int64 itemSize) {
  // The product is taken in Int64, so it cannot wrap: 2147483647 items of 2 bytes make 4294967294,
  // and that is compared with the bytes left.
  if (length < 0 || Int64(length) * itemSize > BytesLeft(stream)) RaiseReadError();
  return length;
}

void WriteTag(TStream* stream, Tag tag) { WriteStreamByte(stream, tag); }

// Takes the narrowest tag that holds the value, whatever integer type the Variant had: 100 goes
// out as tagInt8, 200 as tagInt16, 40000 as tagInt32. The value survives but the type may not: a
// varInteger 100 is read back as varShortInt.
void WriteIntegerValue(TStream* stream, Int64 v) {
  if (v >= -128 && v <= 127) {
    WriteTag(stream, tagInt8);
    WriteValue<ShortInt>(stream, ShortInt(v));
  } else if (v >= -32768 && v <= 32767) {
    WriteTag(stream, tagInt16);
    WriteStreamSmallInt(stream, SmallInt(v));
  } else if (v < INT32_MIN || v > INT32_MAX) {
    WriteTag(stream, tagInt64);
    WriteStreamInt64(stream, v);
  } else {
    WriteTag(stream, tagInt32);
    WriteStreamInteger(stream, Integer(v));
  }
}

// 255 is the most a one-byte length can state, so a text of 256 bytes is the first to take the
// 4-byte length.
void WriteText(TStream* stream, const std::string& text) {
  if (text.size() > 255) {
    WriteTag(stream, tagLongString);
    WriteStreamString(stream, text);
  } else {
    WriteTag(stream, tagString);
    WriteStreamByte(stream, Byte(text.size()));
    stream->WriteBuffer(text.data(), Integer(text.size()));
  }
}

void WriteVariant(TStream* stream, const Variant& v, Integer depth);

// Arrays nested deeper than a reader accepts are refused here too, so what is written reads back.
void WriteArray(TStream* stream, const Variant& v, Integer depth) {
  // The outermost array comes in at depth 0, so 100 levels (depths 0 to 99) pass and the 101st
  // raises.
  if (VarArrayDimCount(v) != 1 || depth >= kMaxVariantArrayNesting) RaiseWriteError();
  const Integer low = VarArrayLowBound(v, 1), high = VarArrayHighBound(v, 1);
  WriteTag(stream, tagArray);
  // The low bound is not stored: an array 5 .. 7 is written as 3 elements and comes back as 0 ..
  // 2. Int64 keeps the subtraction from overflowing when the bounds lie far apart.
  WriteIntegerValue(stream, Int64(high) - low + 1);
  for (Integer i = low; i <= high; ++i) WriteVariant(stream, v.Get({i}), depth + 1);
}

// A value of a type the encoding has no tag for: a time stamp as its date, anything else as text.
void WriteOther(TStream* stream, const Variant& v) {
  try {
    if (v.VarType() == varSQLTimeStamp) {
      WriteTag(stream, tagDate);
      WriteStreamDateTime(stream, v.AsDateTime());
    } else {
      // AsString runs before WriteText writes its tag, so a value that does not convert puts
      // nothing of itself on the stream.
      WriteText(stream, v.AsString());
    }
  } catch (const EVariantError&) {
    // A failed conversion reaches the caller as EWriteError, the same error an unsupported array
    // gives.
    RaiseWriteError();
  } catch (const EConvertError&) {
    RaiseWriteError();
  }
}

Int64 ReadIntegerOfTag(TStream* stream, Byte tag) {
  switch (tag) {
    case tagInt8: return ReadValue<ShortInt>(stream);
    case tagInt16: return ReadStreamSmallInt(stream);
    case tagInt32: return ReadStreamInteger(stream);
    default: return ReadStreamInt64(stream);
  }
}

Variant ReadVariant(TStream* stream, Integer depth);

// Every element takes at least its tag byte, so a count beyond the bytes left cannot be true.
Variant ReadArray(TStream* stream, Integer depth) {
  if (depth >= kMaxVariantArrayNesting) RaiseReadError();
  // The count is an integer value with a tag of its own, as WriteIntegerValue wrote it: 3 elements
  // take tagInt8 and one byte.
  const Int64 count = ReadIntegerOfTag(stream, ReadStreamByte(stream));
  if (count < 0 || count > INT32_MAX || count > BytesLeft(stream)) RaiseReadError();
  // A count of 0 asks for the bounds 0 .. -1, and the loop below does not run.
  Variant array = VarArrayCreate({{0, Integer(count - 1)}}, varVariant);
  for (Integer i = 0; i < Integer(count); ++i) array.Put({i}, ReadVariant(stream, depth + 1));
  return array;
}

std::string ReadBytes(TStream* stream, Integer length) {
  std::string text(std::size_t(length), '\0');
  stream->ReadBuffer(text.data(), length);
  return text;
}

Variant ReadVariant(TStream* stream, Integer depth) {
  const Byte tag = ReadStreamByte(stream);
  switch (tag) {
    case tagNull: return Null();
    case tagArray: return ReadArray(stream, depth);
    case tagInt8: return Variant::FromInteger(varShortInt, ReadIntegerOfTag(stream, tag));
    case tagInt16: return Variant::FromInteger(varSmallint, ReadIntegerOfTag(stream, tag));
    case tagInt32: return Variant(ReadStreamInteger(stream));
    case tagExtended: return Variant(ReadStreamExtended(stream));
    // No CheckedLength here: a one-byte length can ask for 255 bytes at most, and a stream that
    // ends sooner fails in ReadBuffer.
    case tagString: return Variant(ReadBytes(stream, ReadStreamByte(stream)));
    case tagFalse: return Variant(false);
    case tagTrue: return Variant(true);
    case tagLongString: return Variant(ReadStreamString(stream));
    case tagEmpty: return Unassigned();
    case tagSingle: return Variant(ReadValue<float>(stream));
    case tagCurrency: return Variant(ReadStreamCurrency(stream));
    case tagDate: return Variant::FromDateTime(ReadStreamDateTime(stream));
    case tagWideString: return Variant(ReadStreamWideString(stream));
    case tagInt64: return Variant::FromInteger(varInt64, ReadStreamInt64(stream));
    default: RaiseReadError();
  }
}

void WriteVariant(TStream* Stream, const Variant& V, Integer depth) {
  if (V.IsArray()) return WriteArray(Stream, V, depth);
  const TVarType type = V.VarType();
  switch (type) {
    case varEmpty: return WriteTag(Stream, tagEmpty);
    case varNull: return WriteTag(Stream, tagNull);
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: case varLongWord:
    case varInt64:
      return WriteIntegerValue(Stream, V.AsInt64());
    case varSingle:
      WriteTag(Stream, tagSingle);
      return WriteValue<float>(Stream, float(V.AsDouble()));
    case varDouble:
      WriteTag(Stream, tagExtended);
      return WriteStreamExtended(Stream, V.AsDouble());
    case varCurrency:
      WriteTag(Stream, tagCurrency);
      return WriteStreamCurrency(Stream, V.AsCurrency());
    case varDate:
      WriteTag(Stream, tagDate);
      return WriteStreamDateTime(Stream, V.AsDateTime());
    case varOleStr:
      WriteTag(Stream, tagWideString);
      return WriteStreamWideString(Stream, V.AsWideString());
    case varBoolean: return WriteTag(Stream, V.AsBoolean() ? tagTrue : tagFalse);
    case varString: return WriteText(Stream, V.AsString());
    default: return WriteOther(Stream, V);
  }
}

}  // namespace

void WriteStreamVariant(TStream* Stream, const Variant& V) { WriteVariant(Stream, V, 0); }

// Reading takes just the bytes of one value, so values written one after another are read by as
// many calls in the same order.
Variant ReadStreamVariant(TStream* Stream) { return ReadVariant(Stream, 0); }

void WriteStreamString(TStream* Stream, const std::string& S) {
  WriteStreamInteger(Stream, Integer(S.size()));
  Stream->WriteBuffer(S.data(), Integer(S.size()));
}

// The length is read before CheckedLength looks at the stream, so the bytes left no longer include
// the length's own four.
std::string ReadStreamString(TStream* Stream) {
  return ReadBytes(Stream, CheckedLength(Stream, ReadStreamInteger(Stream), 1));
}

// The number written counts characters, not bytes: "ab" is a 2 followed by 4 bytes.
void WriteStreamWideString(TStream* Stream, const std::u16string& S) {
  WriteStreamInteger(Stream, Integer(S.size()));
  for (char16_t c : S) WriteStreamWord(Stream, Word(c));
}

std::u16string ReadStreamWideString(TStream* Stream) {
  const Integer count = CheckedLength(Stream, ReadStreamInteger(Stream), 2);
  std::u16string text(std::size_t(count), u'\0');
  for (char16_t& c : text) c = char16_t(ReadStreamWord(Stream));
  return text;
}

void WriteStreamByte(TStream* Stream, Byte Value) { WriteValue(Stream, Value); }
Byte ReadStreamByte(TStream* Stream) { return ReadValue<Byte>(Stream); }
void WriteStreamSmallInt(TStream* Stream, SmallInt Value) { WriteValue(Stream, Value); }
SmallInt ReadStreamSmallInt(TStream* Stream) { return ReadValue<SmallInt>(Stream); }
void WriteStreamWord(TStream* Stream, Word Value) { WriteValue(Stream, Value); }
Word ReadStreamWord(TStream* Stream) { return ReadValue<Word>(Stream); }
void WriteStreamInteger(TStream* Stream, Integer Value) { WriteValue(Stream, Value); }
Integer ReadStreamInteger(TStream* Stream) { return ReadValue<Integer>(Stream); }
void WriteStreamInt64(TStream* Stream, Int64 Value) { WriteValue(Stream, Value); }
Int64 ReadStreamInt64(TStream* Stream) { return ReadValue<Int64>(Stream); }
// The raw integer passes without rounding. What Raw() returns must stay 8 bytes wide, since the
// reader takes an Int64.
void WriteStreamCurrency(TStream* Stream, Currency Value) { WriteValue(Stream, Value.Raw()); }
Currency ReadStreamCurrency(TStream* Stream) { return Currency::FromRaw(ReadValue<Int64>(Stream)); }
// Written by the size of TDateTime but read as a double, so the two types must stay alike.
void WriteStreamDateTime(TStream* Stream, TDateTime Value) { WriteValue(Stream, Value); }
TDateTime ReadStreamDateTime(TStream* Stream) { return ReadValue<double>(Stream); }

// The ten bytes come from a conversion into a byte array, so the layout does not depend on how the
// compiler stores long double.
void WriteStreamExtended(TStream* Stream, double Value) {
  const Extended80 extended = DoubleToExtended80(Value);
  Stream->WriteBuffer(extended.bytes.data(), Integer(Extended80::kSize));
}

double ReadStreamExtended(TStream* Stream) {
  Extended80 extended;
  Stream->ReadBuffer(extended.bytes.data(), Integer(Extended80::kSize));
  return Extended80ToDouble(extended);
}
