#include "platform/core/strings/utf8_verdict.h"

#include <cstddef>
#include <string_view>

#include "platform/core/strings/cp874.h"
#include "platform/core/strings/western_text.h"

namespace {

// The length of the UTF-8 sequence a lead byte above 0x7F begins; 0 for a byte no sequence begins with.
std::size_t SequenceLengthOf(unsigned char Lead) {
  if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
  if (Lead >= 0xE0 && Lead <= 0xEF) return 3;
  if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
  return 0;
}

bool IsThaiLetter(char32_t Code) { return Code >= 0x0E01 && Code <= 0x0E5B; }

// A sign that stands beside numbers: the Latin-1 signs (degree, plus-minus, superscripts, fractions,
// the multiplication and division signs) and the punctuation, number forms and mathematical
// operators of U+2000-U+2BFF.
bool IsSignCharacter(char32_t Code) {
  return (Code >= 0xA0 && Code <= 0xBF) || Code == 0xD7 || Code == 0xF7 || (Code >= 0x2000 && Code <= 0x2BFF);
}

// Whether one of the sequence's bytes is one code page 874 leaves undefined: read as the code page,
// the bytes would be no text.
bool HoldsNoCp874Byte(std::string_view Sequence) {
  for (const char byte : Sequence)
    if (!IsCp874Character(static_cast<unsigned char>(byte))) return true;
  return false;
}

}  // namespace

void TUtf8Verdict::Feed(std::string_view Bytes) {
  std::string joined;
  std::string_view data = Bytes;
  if (!pending_.empty()) {
    joined = pending_ + std::string(Bytes);
    data = joined;
    pending_.clear();
  }
  for (std::size_t i = 0; i < data.size() && !malformed_;) {
    const auto lead = static_cast<unsigned char>(data[i]);
    if (lead < 0x80) {
      NoteCharacter(IsLatinLetter(lead), false);
      NoteBeside(lead >= '0' && lead <= '9', false);
      ++i;
      continue;
    }
    const std::size_t length = SequenceLengthOf(lead);
    if (length > 0 && i + length > data.size()) {
      pending_ = data.substr(i);
      return;
    }
    // IsUtf8Text holds the well-formedness rules (no overlong forms, surrogates, nor beyond U+10FFFF).
    if (length == 0 || !IsUtf8Text(data.substr(i, length))) {
      malformed_ = true;
      return;
    }
    const std::string_view sequence = data.substr(i, length);
    const char32_t code = cp874_detail::DecodeUtf8(data, i);
    multiByte_ = true;
    const bool foreign = !IsThaiLetter(code) && cp874_detail::FromUnicode(code) < 0;
    if (IsThaiLetter(code)) thai_ = true;
    foreign_ = foreign_ || foreign;
    noCp874Text_ = noCp874Text_ || (foreign && HoldsNoCp874Byte(sequence));
    NoteCharacter(false, foreign);
    NoteBeside(false, foreign && IsSignCharacter(code));
  }
}

void TUtf8Verdict::NoteBeside(bool Digit, bool Sign) {
  signBesideDigit_ = signBesideDigit_ || (Digit && lastSign_) || (Sign && lastDigit_);
  lastDigit_ = Digit;
  lastSign_ = Sign;
}

void TUtf8Verdict::NoteCharacter(bool LatinLetter, bool Foreign) {
  if (!LatinLetter && !Foreign) {
    runLatin_ = runForeign_ = false;
    return;
  }
  runLatin_ = runLatin_ || LatinLetter;
  runForeign_ = runForeign_ || Foreign;
  latinWord_ = latinWord_ || (runLatin_ && runForeign_);
}

bool TUtf8Verdict::IsUtf8() const { return !malformed_ && pending_.empty() && multiByte_ && (thai_ || !foreign_); }

bool TUtf8Verdict::IsUtf8Data() const {
  return IsUtf8() || (!malformed_ && pending_.empty() && (latinWord_ || signBesideDigit_ || noCp874Text_));
}

bool ReadsAsUtf8(std::string_view Bytes) {
  TUtf8Verdict verdict;
  verdict.Feed(Bytes);
  return verdict.IsUtf8();
}
