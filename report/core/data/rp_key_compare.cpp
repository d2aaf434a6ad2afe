/*
 * Three-way comparisons that turn each kind of key into pieces that compare as plain values, the
 * first unequal piece deciding. Whole GUIDs are first laid out as bytes and regrouped into words;
 * the node comparison reads Data4 directly, and variants go to VarCompareValue once nulls are
 * dealt with.
 */
#include "report/core/data/rp_key_compare.h"

#include <cstdint>
#include <cstring>

namespace {

template <class T>
Integer KeyCompareThreeWay(T A, T B) {
  return A < B ? -1 : (A > B ? 1 : 0);
}

// The GUID's bytes as they lie in memory (its fields little-endian).
void GuidMemoryBytes(const TGUID& Value, std::uint8_t (&Bytes)[16]) {
  // Shifting instead of copying the field gives the same bytes on any host: Data1 0x11223344
  // becomes 44 33 22 11.
  for (int i = 0; i < 4; ++i) Bytes[i] = static_cast<std::uint8_t>(Value.Data1 >> (8 * i));
  for (int i = 0; i < 2; ++i) Bytes[4 + i] = static_cast<std::uint8_t>(Value.Data2 >> (8 * i));
  for (int i = 0; i < 2; ++i) Bytes[6 + i] = static_cast<std::uint8_t>(Value.Data3 >> (8 * i));
  std::memcpy(Bytes + 8, Value.Data4, 8);
}

}  // namespace

Integer CompareGUIDWords(const TGUID& A, const TGUID& B) {
  std::uint8_t a[16], b[16];
  GuidMemoryBytes(A, a);
  GuidMemoryBytes(B, b);
  for (int word = 0; word < 4; ++word) {
    std::uint32_t wa = 0, wb = 0;
    // The highest byte goes in first, so Data3 outweighs Data2: Data2 = 1 and Data3 = 2 make the
    // word 0x00020001.
    for (int i = 3; i >= 0; --i) {
      wa = wa << 8 | a[4 * word + i];
      wb = wb << 8 | b[4 * word + i];
    }
    if (const Integer c = KeyCompareThreeWay(wa, wb); c != 0) return c;
  }
  return 0;
}

Integer CompareGUIDNodes(const TGUID& A, const TGUID& B) {
  for (int i = 2; i < 8; ++i)
    if (const Integer c = KeyCompareThreeWay(A.Data4[i], B.Data4[i]); c != 0) return c;
  return 0;
}

Integer CompareVariantsNullFirst(const Variant& A, const Variant& B) {
  // Two nulls are equal. Settling nulls here keeps them from reaching VarCompareValue.
  if (A.IsNull() || B.IsNull()) return A.IsNull() == B.IsNull() ? 0 : (A.IsNull() ? -1 : 1);
  switch (VarCompareValue(A, B)) {
    case vrLessThan: return -1;
    case vrGreaterThan: return 1;
    default: return 0;
  }
}
