/*
 * Reads text in pieces and gathers flags from which the verdict is drawn at the end. Feed splits
 * the bytes into characters, classes each as Thai, foreign to code page 874 or neither, and passes
 * it to NoteCharacter, which follows runs of letters. The flags and an unfinished sequence carry
 * over between calls, so pieces must come in order and the verdict be asked after the last.
 */
#include "platform/core/strings/utf8_verdict.h"

#include <cstddef>

#include "platform/core/strings/cp874.h"

namespace {

// The length of the UTF-8 sequence a lead byte above 0x7F begins; 0 for a byte no sequence begins with.
std::size_t SequenceLengthOf(unsigned char Lead) {
  // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 lie beyond U+10FFFF.
  if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
  if (Lead >= 0xE0 && Lead <= 0xEF) return 3;
  if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
  return 0;
}

bool IsThaiLetter(char32_t Code) { return Code >= 0x0E01 && Code <= 0x0E5B; }

bool IsLatinLetter(unsigned char Byte) { return (Byte >= 'A' && Byte <= 'Z') || (Byte >= 'a' && Byte <= 'z'); }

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
      ++i;
      continue;
    }
    const std::size_t length = SequenceLengthOf(lead);
    // The sequence may end in the next piece, so its bytes wait and are put before that piece.
    if (length > 0 && i + length > data.size()) {
      pending_ = data.substr(i);
      return;
    }
    // IsUtf8Text holds the well-formedness rules (no overlong forms, surrogates, nor beyond U+10FFFF).
    if (length == 0 || !IsUtf8Text(data.substr(i, length))) {
      malformed_ = true;
      return;
    }
    const char32_t code = cp874_detail::DecodeUtf8(data, i);
    multiByte_ = true;
    const bool foreign = !IsThaiLetter(code) && cp874_detail::FromUnicode(code) < 0;
    if (IsThaiLetter(code)) thai_ = true;
    foreign_ = foreign_ || foreign;
    NoteCharacter(false, foreign);
  }
}

void TUtf8Verdict::NoteCharacter(bool LatinLetter, bool Foreign) {
  // Any other character ends the run: in "25°C" the digits clear it, then the degree sign and the
  // C make a mixed one.
  if (!LatinLetter && !Foreign) {
    runLatin_ = runForeign_ = false;
    return;
  }
  runLatin_ = runLatin_ || LatinLetter;
  runForeign_ = runForeign_ || Foreign;
  latinWord_ = latinWord_ || (runLatin_ && runForeign_);
}

// Plain ASCII fails here for want of a multi-byte character, and so does a text cut off within a
// sequence.
bool TUtf8Verdict::IsUtf8() const { return !malformed_ && pending_.empty() && multiByte_ && (thai_ || !foreign_); }

bool TUtf8Verdict::IsUtf8Data() const { return IsUtf8() || (!malformed_ && pending_.empty() && latinWord_); }

bool ReadsAsUtf8(std::string_view Bytes) {
  TUtf8Verdict verdict;
  verdict.Feed(Bytes);
  return verdict.IsUtf8();
}
