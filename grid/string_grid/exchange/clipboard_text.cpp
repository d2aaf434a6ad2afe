#include "grid/string_grid/exchange/clipboard_text.h"

#include <algorithm>

namespace {

constexpr char kClipboardQuote = '"';

// The closing quote of a quoted field opening at Open: the first quote not doubled; npos if none.
std::size_t ClosingQuote(std::string_view Text, std::size_t Open) {
  for (std::size_t i = Open + 1; i < Text.size(); ++i) {
    if (Text[i] != kClipboardQuote) continue;
    if (i + 1 < Text.size() && Text[i + 1] == kClipboardQuote) {
      ++i;
      continue;
    }
    return i;
  }
  return std::string_view::npos;
}

// The inside of a quoted field with its doubled quotes made one.  Where it holds an LF (the line
// break spreadsheets write inside a cell, and the grid's own copy), every LF not after a CR and
// every #11 are read as CR LF, the grid's line break.
std::string Unquoted(std::string_view Inside) {
  std::string field;
  const bool multiLine = Inside.find('\n') != std::string_view::npos;
  for (std::size_t i = 0; i < Inside.size(); ++i) {
    if (Inside[i] == kClipboardQuote) ++i;   // the first of a doubled pair
    const char ch = Inside[i];
    const bool loneLineFeed = ch == '\n' && (field.empty() || field.back() != '\r');
    if (multiLine && (ch == '\v' || loneLineFeed)) field += "\r\n";
    else field += ch;
  }
  return field;
}

}   // namespace

std::string ClipboardField(std::string_view Field) {
  std::string text;
  text.reserve(Field.size());
  for (std::size_t i = 0; i < Field.size(); ++i)
    if (Field[i] != '\r' || i + 1 >= Field.size() || Field[i + 1] != '\n') text += Field[i];
  if (text.find_first_of("\t\r\n") == std::string::npos && !text.starts_with(kClipboardQuote)) return text;
  std::string quoted(1, kClipboardQuote);
  for (const char ch : text) {
    if (ch == kClipboardQuote) quoted += kClipboardQuote;
    quoted += ch;
  }
  quoted += kClipboardQuote;
  return quoted;
}

std::vector<TClipboardLine> SplitClipboardText(std::string_view Text) {
  Text = Text.substr(0, Text.find('\0'));
  std::vector<TClipboardLine> lines;
  std::size_t pos = 0;
  while (pos < Text.size()) {
    TClipboardLine& line = lines.emplace_back();
    while (true) {
      std::string field;
      std::size_t close = std::string_view::npos;
      if (Text[pos] == kClipboardQuote) close = ClosingQuote(Text, pos);
      if (close != std::string_view::npos) {
        field = Unquoted(Text.substr(pos + 1, close - pos - 1));
        pos = close + 1;
      }
      const std::size_t end = std::min(Text.find_first_of("\t\r", pos), Text.size());
      field += Text.substr(pos, end - pos);
      line.Fields.push_back(std::move(field));
      pos = end;
      if (pos >= Text.size() || Text[pos] == '\r') break;
      ++pos;   // the TAB
      if (pos >= Text.size()) {
        line.Fields.emplace_back();   // a TAB ending the text ends with an empty field
        break;
      }
    }
    if (pos >= Text.size()) break;
    line.Ended = true;
    ++pos;   // the CR
    if (pos < Text.size() && Text[pos] == '\n') ++pos;
  }
  return lines;
}
