/*
 * Implements exact natural-number arithmetic on a vector of 32-bit limbs, widening to 64 bits so
 * that carries and borrows are not lost. Decimal input and powers of ten both go through
 * MultiplyAdd in chunks of nine digits. Operations that can leave zero limbs at the top finish
 * with Trim, because comparison and BitLength rely on a nonzero top limb.
 */
#include "platform/core/extended80/big_natural.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int kLimbBits = 32;
// Nine digits is the most that fits a limb: 10^9 is below 2^32, 10^10 is not.
constexpr int kDigitsPerChunk = 9;
constexpr Cardinal kChunkPowersOf10[kDigitsPerChunk + 1] = {1,      10,      100,      1000,      10000,
                                                       100000, 1000000, 10000000, 100000000, 1000000000};

}  // namespace

BigNatural::BigNatural(UInt64 value) {
  for (; value != 0; value >>= kLimbBits) limbs_.push_back(static_cast<Cardinal>(value));
}

BigNatural BigNatural::FromDecimal(std::string_view digits) {
  BigNatural n;
  n.limbs_.reserve(digits.size() / 9 + 1);
  // Nine digits at a time: one multiply-add per chunk instead of one per digit.
  std::size_t i = 0;
  // "12345678901" is read as 123456789 and then "01", giving 123456789 * 100 + 1. Leading zeros
  // add no limbs, as MultiplyAdd trims them.
  while (i < digits.size()) {
    const std::size_t count = std::min<std::size_t>(kDigitsPerChunk, digits.size() - i);
    Cardinal chunk = 0;
    for (std::size_t k = 0; k < count; ++k) chunk = chunk * 10 + static_cast<Cardinal>(digits[i + k] - '0');
    n.MultiplyAdd(kChunkPowersOf10[count], chunk);
    i += count;
  }
  return n;
}

int BigNatural::BitLength() const {
  if (limbs_.empty()) return 0;
  // 2^32 has limbs 0 and 1, so the result is 64 - 31 = 33.
  return static_cast<int>(limbs_.size()) * kLimbBits - std::countl_zero(limbs_.back());
}

void BigNatural::MultiplyAdd(Cardinal factor, Cardinal addend) {
  UInt64 carry = addend;
  for (Cardinal& limb : limbs_) {
    // This cannot overflow: the largest product plus the largest carry is (2^32 - 1) * 2^32, still
    // below 2^64.
    carry += UInt64{limb} * factor;
    limb = static_cast<Cardinal>(carry);
    carry >>= kLimbBits;
  }
  if (carry != 0) limbs_.push_back(static_cast<Cardinal>(carry));
  Trim();
}

void BigNatural::MultiplyByPowerOf10(int exponent) {
  for (; exponent >= kDigitsPerChunk; exponent -= kDigitsPerChunk) MultiplyAdd(kChunkPowersOf10[kDigitsPerChunk], 0);
  if (exponent > 0) MultiplyAdd(kChunkPowersOf10[exponent], 0);
}

void BigNatural::ShiftLeft(int bits) {
  if (limbs_.empty() || bits <= 0) return;
  const int whole = bits / kLimbBits;
  const int part = bits % kLimbBits;
  // Skipped for whole-limb shifts, where kLimbBits - part would be 32, an undefined shift for a
  // 32-bit limb.
  if (part != 0) {
    Cardinal carry = 0;
    for (Cardinal& limb : limbs_) {
      const Cardinal next = limb >> (kLimbBits - part);
      limb = (limb << part) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  // Zero limbs at the low end multiply by 2^32 apiece. The early return above keeps zero from
  // gaining limbs here.
  limbs_.insert(limbs_.begin(), static_cast<std::size_t>(whole), 0);
}

void BigNatural::ShiftRight(int bits) {
  if (bits <= 0) return;
  const auto whole = static_cast<std::size_t>(bits / kLimbBits);
  const int part = bits % kLimbBits;
  if (whole >= limbs_.size()) {
    limbs_.clear();
    return;
  }
  limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
  if (part != 0) {
    // Going upward lets the shift work in place, since limb i + 1 is still unshifted when its low
    // bits are taken.
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const Cardinal high = i + 1 < limbs_.size() ? limbs_[i + 1] << (kLimbBits - part) : 0;
      limbs_[i] = (limbs_[i] >> part) | high;
    }
  }
  Trim();
}

BigNatural& BigNatural::operator+=(const BigNatural& other) {
  if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
  UInt64 carry = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    carry += UInt64{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0);
    limbs_[i] = static_cast<Cardinal>(carry);
    carry >>= kLimbBits;
  }
  if (carry != 0) limbs_.push_back(static_cast<Cardinal>(carry));
  return *this;
}

BigNatural& BigNatural::operator-=(const BigNatural& other) {
  Int64 borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    Int64 d = Int64{limbs_[i]} - (i < other.limbs_.size() ? other.limbs_[i] : 0) - borrow;
    borrow = d < 0 ? 1 : 0;
    // A negative difference borrows 2^32 from the next limb. For 2^32 - 1, the low limb becomes
    // 0xFFFFFFFF and the high one 0, which Trim removes.
    limbs_[i] = static_cast<Cardinal>(d + (borrow << kLimbBits));
  }
  Trim();
  return *this;
}

std::strong_ordering operator<=>(const BigNatural& a, const BigNatural& b) {
  // With no zero limbs at the top, the number with more limbs is the larger.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  for (std::size_t i = a.limbs_.size(); i-- > 0;)
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  return std::strong_ordering::equal;
}

void BigNatural::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}
