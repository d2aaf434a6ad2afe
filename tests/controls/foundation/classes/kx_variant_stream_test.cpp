// Variants on a stream: the tags chosen, round trips of every type, the errors, and streams that
// lie about their lengths, counts and nesting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controls/foundation/classes/kx_variant_stream.h"
#include "controls/foundation/classes/kx_variants.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/streams/memory_stream.h"

namespace {

// Writes variants to a memory stream and reads them back, checking the exact bytes, the values and
// the refusal of malformed input. Bytes() and Read() are the two halves of a round trip, and
// Read() also demands that the whole input was used up. Hand-made byte strings go through
// ReadErrorOf(), which turns the read error into text to compare. The later tests feed in lengths,
// counts and nesting that the data does not back up, and the last one covers the plain values
// written without a tag.
std::string Bytes(const Variant& v) {
  TMemoryStream stream;
  WriteStreamVariant(&stream, v);
  return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

Variant Read(const std::string& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), Integer(bytes.size()));
  // Writing left the position at the end, so reading has to start again from 0.
  stream.SetPosition(0);
  Variant v = ReadStreamVariant(&stream);
  EXPECT_EQ(stream.Position(), stream.Size()) << "the reader stops right after the value";
  return v;
}

// Only read errors are turned into text. Another exception type escapes and fails the test, and a
// successful read gives "no error", which matches none of the expected messages.
std::string ReadErrorOf(const std::string& bytes) {
  try {
    Read(bytes);
  } catch (const EReadError& e) {
    return e.Message();
  }
  return "no error";
}

// Copies the number as it lies in memory, so this yields low byte first only on a little-endian
// machine.
std::string Le32(Integer v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// Wraps the number 1 in depth one-element arrays, from the inside out; depth 0 gives the bare
// number.
Variant Nested(int depth) {
  Variant v = Variant(1);
  for (int i = 0; i < depth; ++i) {
    Variant outer = VarArrayCreate({{0, 0}}, varVariant);
    outer.Put({0}, v);
    v = outer;
  }
  return v;
}

// Sizes include the tag byte. 127 takes 1 + 1 bytes and 128 takes 1 + 2; a value past 32 bits
// takes 1 + 8. A text of 255 characters has a one-byte length, 1 + 1 + 255 = 257, while 256
// characters need a four-byte length, 1 + 4 + 256 = 261.
TEST(KxVariantStream, IntegersAndTextsTakeTheSmallestTag) {
  const struct {
    Variant value;
    Byte tag;
    std::size_t size;
  } kCases[] = {
      {Variant(127), 2, 2},
      {Variant(-128), 2, 2},
      {Variant(128), 3, 3},
      {Variant(-129), 3, 3},
      {Variant(32768), 4, 5},
      {Variant(Int64(2147483648LL)), 19, 9},
      {Variant(Int64(-2147483649LL)), 19, 9},
      {Variant(std::string(255, 'a')), 6, 257},
      {Variant(std::string(256, 'a')), 12, 261},
  };
  for (const auto& c : kCases) {
    const std::string bytes = Bytes(c.value);
    EXPECT_EQ(Byte(bytes[0]), c.tag) << VarToStr(c.value).size();
    EXPECT_EQ(bytes.size(), c.size);
    EXPECT_TRUE(VariantsEqual(Read(bytes), c.value));
  }
  // -129 is FF7F in 16 bits, stored low byte first after tag 3.
  EXPECT_EQ(Bytes(Variant(-129)), std::string("\x03\x7F\xFF", 3));
}

TEST(KxVariantStream, EveryTypeRoundTrips) {
  // Only the element count is written, not the bounds, so an array of 5 to 7 comes back with the
  // same three elements at 0 to 2.
  Variant array = VarArrayCreate({{5, 7}}, varVariant);   // read back with bounds 0 .. 2
  array.Put({5}, Variant("a"));
  array.Put({6}, Nested(3));
  array.Put({7}, Null());
  const Variant kValues[] = {
      Variant(),
      Null(),
      Variant(false),
      Variant(true),
      Variant::FromInteger(varByte, 200),
      Variant::FromInteger(varWord, 60000),
      Variant(4000000000u),
      Variant(Int64(-5)),
      Variant(1.5f),
      Variant(Currency::FromRaw(-123456789)),
      Variant::FromDateTime(45000.25),
      Variant(u"\u0E23\u0E2B\U0001F600"),
      Variant(std::string("\0x\xFF", 3)),
      array,
  };
  for (const Variant& v : kValues) {
    SCOPED_TRACE(VarTypeAsText(v.VarType()));
    const Variant back = Read(Bytes(v));
    EXPECT_EQ(CompareVariants(back, v), 0);
    // Null and Empty are checked separately, so that one cannot come back as the other unnoticed.
    EXPECT_EQ(back.IsNull(), v.IsNull());
    EXPECT_EQ(back.IsEmpty(), v.IsEmpty());
  }
  EXPECT_EQ(VarArrayLowBound(Read(Bytes(array)), 1), 0);
  EXPECT_EQ(VarArrayHighBound(Read(Bytes(array)), 1), 2);
  EXPECT_EQ(Read(Bytes(Variant(true))).VarType(), varBoolean);
  EXPECT_EQ(Read(Bytes(Variant(u"w"))).VarType(), varOleStr);
}

TEST(KxVariantStream, DoublesAreExactThroughTheExtendedFloat) {
  for (double d : {0.1, -0.0, 1e308, 5e-324, -123.456}) {
    const std::string bytes = Bytes(Variant(d));
    // One tag byte and a ten-byte extended float. Its 64-bit significand holds the 53 bits of a
    // double in full, so the way there and back loses nothing.
    ASSERT_EQ(bytes.size(), 11u);
    EXPECT_EQ(Byte(bytes[0]), 5);
    const Variant back = Read(bytes);
    EXPECT_EQ(back.VarType(), varDouble);
    EXPECT_EQ(back.AsDouble(), d);
    // -0.0 equals 0.0 in the comparison above, so a lost sign shows up only here.
    EXPECT_EQ(std::signbit(back.AsDouble()), std::signbit(d));
  }
}

TEST(KxVariantStream, OtherTypesGoAsTextOrDate) {
  // A decimal is stored as text, and its trailing zero is gone: "-12.50" comes back as "-12.5".
  EXPECT_EQ(Read(Bytes(Variant(StrToBcd("-12.50")))).AsString(), "-12.5");
  const Variant stamp = Read(Bytes(Variant(TSQLTimeStamp{1900, 1, 1, 12})));
  EXPECT_EQ(stamp.VarType(), varDate);
  // Dates count days from 30 December 1899, so 1 January 1900 is day 2, and twelve o'clock adds
  // 0.5.
  EXPECT_EQ(stamp.AsDateTime(), 2.5);
}

TEST(KxVariantStream, WriteAndReadErrors) {
  EXPECT_EQ(ReadErrorOf("\x07"), "Stream read error");   // tag 7 is not accepted
  for (char tag : {'\x0A', '\x0B', '\x0E', '\x14', '\x15', '\xFF'}) EXPECT_EQ(ReadErrorOf(std::string(1, tag)), "Stream read error");
  try {
    // The format has room for a single element count, so an array with two dimensions raises an
    // error instead of being flattened.
    Bytes(VarArrayCreate({{0, 1}, {0, 1}}, varVariant));
    ADD_FAILURE() << "a two-dimensional array was written";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), "Stream write error");
  }
  // Month 13 gives no valid date, and the failed conversion surfaces as a write error.
  EXPECT_THROW(Bytes(Variant(TSQLTimeStamp{2024, 13, 1})), EWriteError);
  // A stream that ends early raises the stream's own read error.
  for (const std::string& cut : {std::string("\x04\x01\x02", 3), std::string("\x06\x05" "ab"), std::string("\x01\x02\x03\x02\x01"),
                                 std::string("\x05\x00\x00", 3), std::string()})
    EXPECT_THROW(Read(cut), EReadError);
}

TEST(KxVariantStream, LengthsAndCountsBeyondTheStreamAreRefusedBeforeAllocating) {
  // Each entry promises more than the bytes that follow can hold, or a negative amount. In the
  // last one the count is 2^32, whose low 32 bits are all zero: cut down to 32 bits it would pass
  // for an empty array, so the check must use the full 64-bit value.
  const std::string kCrafted[] = {
      "\x0C" + Le32(0x7FFFFFFF) + "abc",          // a long string of 2 GB
      "\x0C" + Le32(-5),                          // a negative length
      "\x0C" + Le32(4),                           // one byte short
      "\x12" + Le32(0x40000000) + "ab",           // a wide string of 2 GB
      "\x12" + Le32(-1),
      "\x12" + Le32(2) + "ab",                    // 2 characters need 4 bytes
      std::string("\x01\x04", 2) + Le32(0x7FFFFFFF) + "\x02\x01",   // an array of 2^31 - 1 elements
      std::string("\x01\x04", 2) + Le32(-3),
      std::string("\x01\x13", 2) + std::string("\x00\x00\x00\x00\x01\x00\x00\x00", 8),   // 2^32 elements
  };
  for (const std::string& bytes : kCrafted) EXPECT_EQ(ReadErrorOf(bytes), "Stream read error") << bytes.size();

  TMemoryStream stream;
  // Four length bytes plus two of text. The same six bytes serve both readers, hence the rewind in
  // between.
  stream.WriteBuffer((Le32(1000000000) + "xy").data(), 6);
  stream.SetPosition(0);
  EXPECT_THROW(ReadStreamString(&stream), EReadError);
  stream.SetPosition(0);
  EXPECT_THROW(ReadStreamWideString(&stream), EReadError);
}

TEST(KxVariantStream, ArraysNestAtMost100Deep) {
  EXPECT_TRUE(VariantsEqual(Read(Bytes(Nested(100))), Nested(100)));
  // The writer keeps the same limit as the reader; a looser one would let it produce streams that
  // cannot be read.
  EXPECT_THROW(Bytes(Nested(101)), EWriteError);   // what is written always reads back
  std::string deep;
  // One level is three bytes: the array tag 1, then the count 1 written as a small integer with
  // tag 2. After 101 levels comes the innermost value, 7, so the data is complete and only the
  // depth is wrong.
  for (int i = 0; i < 101; ++i) deep += std::string("\x01\x02\x01", 3);
  deep += std::string("\x02\x07", 2);
  EXPECT_EQ(ReadErrorOf(deep), "Stream read error");
  std::string endless;
  // 200000 levels fit into 600000 bytes. Without the depth limit, a recursive reader could exhaust
  // the stack on input this small.
  for (int i = 0; i < 200000; ++i) endless += std::string("\x01\x02\x01", 3);
  EXPECT_EQ(ReadErrorOf(endless), "Stream read error");
}

TEST(KxVariantStream, PlainValues) {
  TMemoryStream stream;
  WriteStreamByte(&stream, 0xAB);
  WriteStreamSmallInt(&stream, -2);
  WriteStreamWord(&stream, 65535);
  WriteStreamInteger(&stream, -3);
  WriteStreamInt64(&stream, INT64_MIN);
  WriteStreamCurrency(&stream, Currency::FromRaw(7));
  WriteStreamDateTime(&stream, 1.25);
  WriteStreamExtended(&stream, 0.1);
  WriteStreamString(&stream, "");
  WriteStreamWideString(&stream, u"ab");
  // Nothing here carries a tag. The empty string still takes its 4 length bytes, and the wide "ab"
  // takes 4 + 2 * 2 = 8, for a total of 55.
  EXPECT_EQ(stream.Size(), 1 + 2 + 2 + 4 + 8 + 8 + 8 + 10 + 4 + 8);
  stream.SetPosition(0);
  // With no tags in the stream, the reads have to follow the order of the writes exactly; one
  // wrong type would shift everything after it.
  EXPECT_EQ(ReadStreamByte(&stream), 0xAB);
  EXPECT_EQ(ReadStreamSmallInt(&stream), -2);
  EXPECT_EQ(ReadStreamWord(&stream), 65535);
  EXPECT_EQ(ReadStreamInteger(&stream), -3);
  EXPECT_EQ(ReadStreamInt64(&stream), INT64_MIN);
  EXPECT_EQ(ReadStreamCurrency(&stream).Raw(), 7);
  EXPECT_EQ(ReadStreamDateTime(&stream), 1.25);
  EXPECT_EQ(ReadStreamExtended(&stream), 0.1);
  EXPECT_EQ(ReadStreamString(&stream), "");
  EXPECT_EQ(ReadStreamWideString(&stream), u"ab");
  // All 55 bytes are used up by now, so even a single byte more raises the error.
  EXPECT_THROW(ReadStreamByte(&stream), EReadError);
}

}  // namespace
