/*
 * Layers typed values over the plain strings that a descendant stores. Each write here turns its
 * value into text for WriteString, and each read converts what ReadString gives back, falling on
 * the caller's default when that fails. ReadBool goes through ReadInteger, and the two existence
 * checks go through ReadSection. All of these calls are virtual, so a descendant that overrides
 * one of them also changes the methods built on it.
 */
#include "platform/classes/ini_files/custom_ini_file.h"

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"

PR_IMPLEMENT_CLASS(TCustomIniFile)

namespace {

// The stored text converted by tryConvert, or the default when missing or not convertible.
template <class T, class Try>
T ReadConverted(TCustomIniFile& ini, const std::string& section, const std::string& ident, T def, Try tryConvert) {
  // Asking with an empty default makes a missing key and a stored empty value look alike: both end
  // in def below.
  const std::string text = ini.ReadString(section, ident, "");
  T value = def;
  // A failed conversion returns def and not value, since tryConvert may already have written to
  // value.
  if (text.empty() || !tryConvert(text, value)) return def;
  return value;
}

// Gives 0 to 15, or -1 for any other character, which ReadBinaryStream takes as the end of the
// data. For example 'C' gives 'C' - 'A' + 10 = 12.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool TCustomIniFile::SectionExists(const std::string& Section) {
  // A section for which ReadSection lists nothing answers false, so a section that is present but
  // empty counts as missing.
  TStringList keys;
  ReadSection(Section, &keys);
  return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const std::string& Section, const std::string& Ident) {
  TStringList keys;
  ReadSection(Section, &keys);
  return keys.IndexOf(Ident) >= 0;
}

Integer TCustomIniFile::ReadInteger(const std::string& Section, const std::string& Ident, Integer Default) {
  std::string text = ReadString(Section, Ident, "");
  // "0x1F" becomes "$1F", the hexadecimal form StrToIntDef reads. The size test asks for at least
  // one character after the prefix, and a text with a sign in front, such as "-0x1F", is passed on
  // unchanged.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.replace(0, 2, "$");
  return StrToIntDef(text, Default);
}

void TCustomIniFile::WriteInteger(const std::string& Section, const std::string& Ident, Integer Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  // The default travels as 1 or 0 and so comes back unchanged when the key is missing or its text
  // is no integer. A stored "2" or "-1" reads as true, while a stored word gives the default.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const std::string& Section, const std::string& Ident, double Default) {
  return ReadConverted(*this, Section, Ident, Default,
                       [](const std::string& s, double& v) { return TryStrToFloat(s, v); });
}

void TCustomIniFile::WriteFloat(const std::string& Section, const std::string& Ident, double Value) {
  // The text follows the regional settings of the moment. Read under settings with another decimal
  // separator, it may no longer convert, and ReadFloat then gives its default.
  WriteString(Section, Ident, FloatToStr(Value));
}

TDateTime TCustomIniFile::ReadDate(const std::string& Section, const std::string& Ident, TDateTime Default) {
  return ReadConverted(*this, Section, Ident, Default,
                       [](const std::string& s, TDateTime& v) { return TryStrToDate(s, v); });
}

void TCustomIniFile::WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value) {
  WriteString(Section, Ident, DateToStr(Value));
}

TDateTime TCustomIniFile::ReadDateTime(const std::string& Section, const std::string& Ident, TDateTime Default) {
  return ReadConverted(*this, Section, Ident, Default,
                       [](const std::string& s, TDateTime& v) { return TryStrToDateTime(s, v); });
}

void TCustomIniFile::WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value) {
  WriteString(Section, Ident, DateTimeToStr(Value));
}

TDateTime TCustomIniFile::ReadTime(const std::string& Section, const std::string& Ident, TDateTime Default) {
  return ReadConverted(*this, Section, Ident, Default,
                       [](const std::string& s, TDateTime& v) { return TryStrToTime(s, v); });
}

void TCustomIniFile::WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value) {
  WriteString(Section, Ident, TimeToStr(Value));
}

Integer TCustomIniFile::ReadBinaryStream(const std::string& Section, const std::string& Ident, TStream* Value) {
  const std::string text = ReadString(Section, Ident, "");
  std::string bytes;
  // Testing i + 1 against the size leaves out an odd last digit and also holds for an empty text,
  // where size() - 1 would wrap around. "4A6" gives the one byte 4A.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    // The first pair that is not hexadecimal ends the data, and the bytes before it are kept.
    if (high < 0 || low < 0) break;
    // "4A" gives 4 << 4 | 10 = 74.
    bytes += static_cast<char>(high << 4 | low);
  }
  Value->WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  return static_cast<Integer>(bytes.size());
}

void TCustomIniFile::WriteBinaryStream(const std::string& Section, const std::string& Ident, TStream* Value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  Byte buffer[4096];
  // Reads in pieces until Read gives nothing more, so the stream's size need not be known and its
  // position ends up behind the last byte read.
  for (Integer n; (n = Value->Read(buffer, sizeof buffer)) > 0;) {
    for (Integer i = 0; i < n; ++i) {
      // Byte is unsigned, so the shift gives an index from 0 to 15; the high digit comes first, as
      // ReadBinaryStream expects.
      text += kHex[buffer[i] >> 4];
      text += kHex[buffer[i] & 15];
    }
  }
  // A stream with nothing left stores an empty text, which reads back as zero bytes.
  WriteString(Section, Ident, text);
}
